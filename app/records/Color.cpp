#include "app/records/Color.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const Color& c) {
    j = nlohmann::ordered_json::object();
    j["r"] = JsonFields::Float(c.r);
    j["g"] = JsonFields::Float(c.g);
    j["b"] = JsonFields::Float(c.b);
    j["a"] = JsonFields::Float(c.a);
}

void from_json(const nlohmann::ordered_json& j, Color& c) {
    JsonFields::Read(j, "r", c.r);
    JsonFields::Read(j, "g", c.g);
    JsonFields::Read(j, "b", c.b);
    JsonFields::Read(j, "a", c.a);
}
