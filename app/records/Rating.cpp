#include "app/records/Rating.h"

#include "app/records/JsonFields.h"

Rating::Rating() : rating_group(SEQUINS_VERSION_TEXT) {}

void to_json(nlohmann::ordered_json& j, const Rating& r) {
    j = nlohmann::ordered_json::object();
    j["rating"] = r.rating;
    j["msg"] = r.msg;
    j["rating_group"] = r.rating_group;
}

void from_json(const nlohmann::ordered_json& j, Rating& r) {
    JsonFields::Read(j, "rating", r.rating);
    JsonFields::Read(j, "msg", r.msg);
    JsonFields::Read(j, "rating_group", r.rating_group);
}
