#include "app/records/APIsHeader.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const APIsHeader& h) {
    j = nlohmann::ordered_json::object();
    j["device_id"] = h.device_id;
}

void from_json(const nlohmann::ordered_json& j, APIsHeader& h) {
    JsonFields::Read(j, "device_id", h.device_id);
}
