#include "app/records/CategoryHolder.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const CategoryHolder& h) {
    j = nlohmann::ordered_json::object();
    j["status"] = h.status;
    j["data"] = JsonFields::WriteList(h.data);
}

void from_json(const nlohmann::ordered_json& j, CategoryHolder& h) {
    JsonFields::Read(j, "status", h.status);
    JsonFields::ReadList(j, "data", h.data);
}
