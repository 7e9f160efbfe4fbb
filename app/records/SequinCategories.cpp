#include "app/records/SequinCategories.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const SequinCategories& c) {
    j = nlohmann::ordered_json::object();
    j["_id"] = c._id;
    j["name"] = c.name;
    j["identifier"] = c.identifier;
    j["view_order"] = JsonFields::Float(c.view_order);
    j["active"] = c.active;
    j["created"] = c.created;
    j["modified"] = c.modified;
    j["slimes"] = JsonFields::WriteList(c.slimes);
    j["color"] = c.color;
}

void from_json(const nlohmann::ordered_json& j, SequinCategories& c) {
    JsonFields::Read(j, "_id", c._id);
    JsonFields::Read(j, "name", c.name);
    JsonFields::Read(j, "identifier", c.identifier);
    JsonFields::Read(j, "view_order", c.view_order);
    JsonFields::Read(j, "active", c.active);
    JsonFields::Read(j, "created", c.created);
    JsonFields::Read(j, "modified", c.modified);
    JsonFields::ReadList(j, "slimes", c.slimes);
    JsonFields::Read(j, "color", c.color);
}
