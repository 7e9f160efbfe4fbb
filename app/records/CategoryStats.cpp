#include "app/records/CategoryStats.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const CategoryStats& s) {
    j = nlohmann::ordered_json::object();
    j["identifier"] = s.identifier;
    j["used_count"] = s.used_count;
    j["time_spent"] = s.time_spent;
    j["app_version"] = s.app_version;
}

void from_json(const nlohmann::ordered_json& j, CategoryStats& s) {
    JsonFields::Read(j, "identifier", s.identifier);
    JsonFields::Read(j, "used_count", s.used_count);
    JsonFields::Read(j, "time_spent", s.time_spent);
    JsonFields::Read(j, "app_version", s.app_version);
}
