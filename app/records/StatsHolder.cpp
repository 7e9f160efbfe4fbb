#include "app/records/StatsHolder.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const StatsHolder& s) {
    j = nlohmann::ordered_json::object();
    j["holder"] = JsonFields::WriteList(s.holder);
}

void from_json(const nlohmann::ordered_json& j, StatsHolder& s) {
    JsonFields::ReadList(j, "holder", s.holder);
}
