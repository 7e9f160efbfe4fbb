#pragma once
// The player's economy state: the coin balance, one cost record per priced or locked item and
// the days on which the daily offers were last shown.
#include "app/records/CostElement.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

struct Profile {
    int coins = 100000000;
    std::vector<CostElement> elements;
    std::string lastDayOpenedSequin;
    std::string lastDayOpenedCoins;
};

void to_json(nlohmann::ordered_json& j, const Profile& p);
void from_json(const nlohmann::ordered_json& j, Profile& p);
