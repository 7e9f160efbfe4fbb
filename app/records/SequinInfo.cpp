#include "app/records/SequinInfo.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const SequinInfo& s) {
    j = nlohmann::ordered_json::object();
    j["_id"] = s._id;
    j["cat_identifier"] = s.cat_identifier;
    j["name"] = s.name;
    j["identifier"] = s.identifier;
    j["data"] = s.data;
    j["use_count"] = JsonFields::Float(s.use_count);
    j["active"] = s.active;
    j["created"] = s.created;
    j["modified"] = s.modified;
    j["json"] = s.json.value_or(SequinJson{});
}

void from_json(const nlohmann::ordered_json& j, SequinInfo& s) {
    JsonFields::Read(j, "_id", s._id);
    JsonFields::Read(j, "cat_identifier", s.cat_identifier);
    JsonFields::Read(j, "name", s.name);
    JsonFields::Read(j, "identifier", s.identifier);
    JsonFields::Read(j, "data", s.data);
    JsonFields::Read(j, "use_count", s.use_count);
    JsonFields::Read(j, "active", s.active);
    JsonFields::Read(j, "created", s.created);
    JsonFields::Read(j, "modified", s.modified);
    SequinJson design;
    JsonFields::ReadRecord(j, "json", design);
    s.json = std::move(design);
}
