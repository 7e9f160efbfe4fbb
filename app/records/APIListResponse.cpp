/*
 * Gives the list answers one JSON form: the base class handles the status first, then the table
 * here adds or reads the list in the same object.
 */
#include "app/records/APIListResponse.h"

#include "app/records/JsonFieldTable.h"
#include "app/records/PushMessage.h"
#include "app/records/SequinCategories.h"
#include "app/records/SequinInfo.h"
#include "app/records/SequinJsonOwnResponse.h"

namespace {

// After the status; written as an empty array while absent.
template <class T>
constexpr JsonFieldTable kFields{JsonFieldOf<&APIListResponse<T>::data>("data")};

}  // namespace

template <class T>
void APIListResponse<T>::WriteJson(nlohmann::ordered_json& j) const {
    APIResponse::WriteJson(j);
    kFields<T>.Append(j, *this);
}

template <class T>
void APIListResponse<T>::ReadJson(const nlohmann::ordered_json& j) {
    APIResponse::ReadJson(j);
    kFields<T>.Read(j, *this);
}

// The list answers of the protocol.
template class APIListResponse<PushMessage>;
// The member bodies are visible only here, so a list answer with a new element type needs its own
// line in this group or it will not link.
template class APIListResponse<SequinCategories>;
template class APIListResponse<SequinInfo>;
template class APIListResponse<SequinJsonOwnResponse>;
