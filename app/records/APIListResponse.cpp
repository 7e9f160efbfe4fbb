#include "app/records/APIListResponse.h"

#include "app/records/JsonFields.h"
#include "app/records/SequinCategories.h"
#include "app/records/SequinInfo.h"
#include "app/records/SequinJsonOwnResponse.h"

template <class T>
void APIListResponse<T>::WriteJson(nlohmann::ordered_json& j) const {
    APIResponse::WriteJson(j);
    j["data"] = JsonFields::WriteList(data.value_or(std::vector<T>{}));
}

template <class T>
void APIListResponse<T>::ReadJson(const nlohmann::ordered_json& j) {
    APIResponse::ReadJson(j);
    std::vector<T> list;
    if (JsonFields::ReadList(j, "data", list)) data = std::move(list);
}

// The three list answers of the protocol.
template class APIListResponse<SequinCategories>;
template class APIListResponse<SequinInfo>;
template class APIListResponse<SequinJsonOwnResponse>;
