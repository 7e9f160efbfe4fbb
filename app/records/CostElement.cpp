#include "app/records/CostElement.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const CostElement& e) {
    j = nlohmann::ordered_json::object();
    j["identifier"] = e.identifier;
    j["cost"] = e.cost;
    j["customAction"] = e.customAction;
    j["bought"] = e.bought;
    j["unlocked"] = e.unlocked;
    j["currentAction"] = e.currentAction;
}

void from_json(const nlohmann::ordered_json& j, CostElement& e) {
    JsonFields::Read(j, "identifier", e.identifier);
    JsonFields::Read(j, "cost", e.cost);
    JsonFields::Read(j, "customAction", e.customAction);
    JsonFields::Read(j, "bought", e.bought);
    JsonFields::Read(j, "unlocked", e.unlocked);
    JsonFields::Read(j, "currentAction", e.currentAction);
}
