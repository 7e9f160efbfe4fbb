#pragma once
// The price and lock state of one catalogue item. The listener lists are run-time only: they
// are never written and a record read back has none.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

struct CostElement {
    std::string identifier;
    int cost = 0;
    int customAction = 0;
    bool bought = false;
    bool unlocked = false;
    int currentAction = 0;
    std::vector<std::function<void(bool)>> OnUnlocked;
    std::vector<std::function<void(int current, int required)>> OnCustomAction;
};

void to_json(nlohmann::ordered_json& j, const CostElement& e);
void from_json(const nlohmann::ordered_json& j, CostElement& e);
