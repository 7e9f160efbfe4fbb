#include "app/records/Profile.h"

#include "app/records/JsonFields.h"

void to_json(nlohmann::ordered_json& j, const Profile& p) {
    j = nlohmann::ordered_json::object();
    j["coins"] = p.coins;
    j["elements"] = JsonFields::WriteList(p.elements);
    j["lastDayOpenedSequin"] = p.lastDayOpenedSequin;
    j["lastDayOpenedCoins"] = p.lastDayOpenedCoins;
}

void from_json(const nlohmann::ordered_json& j, Profile& p) {
    JsonFields::Read(j, "coins", p.coins);
    JsonFields::ReadList(j, "elements", p.elements);
    JsonFields::Read(j, "lastDayOpenedSequin", p.lastDayOpenedSequin);
    JsonFields::Read(j, "lastDayOpenedCoins", p.lastDayOpenedCoins);
}
