#include "app/records/APISpecificImage.h"

#include "app/records/JsonFields.h"

void APISpecificImage::WriteJson(nlohmann::ordered_json& j) const {
    APIResponse::WriteJson(j);
    j["data"] = data.value_or(std::string());
}

void APISpecificImage::ReadJson(const nlohmann::ordered_json& j) {
    APIResponse::ReadJson(j);
    if (const auto* value = JsonFields::Find(j, "data"); value && value->is_string())
        data = value->get<std::string>();
}
