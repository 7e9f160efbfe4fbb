#include "app/records/APIResponse.h"

#include "app/records/JsonFields.h"

ResponseData APIResponse::GetData() const { return std::string(); }

void APIResponse::WriteJson(nlohmann::ordered_json& j) const {
    j = nlohmann::ordered_json::object();
    j["status"] = status;
}

void APIResponse::ReadJson(const nlohmann::ordered_json& j) { JsonFields::Read(j, "status", status); }

void to_json(nlohmann::ordered_json& j, const APIResponse& r) { r.WriteJson(j); }

void from_json(const nlohmann::ordered_json& j, APIResponse& r) { r.ReadJson(j); }
