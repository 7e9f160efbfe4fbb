#pragma once
// One category of the catalogue: one row of the home screen, its entries in display order.
#include "app/records/Color.h"
#include "app/records/SequinInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

struct SequinCategories {
    std::string _id;
    std::string name;
    std::string identifier;
    float view_order = 0.0f;
    bool active = false;
    std::string created;
    std::string modified;
    std::vector<SequinInfo> slimes;
    Color color;

    friend bool operator==(const SequinCategories&, const SequinCategories&) = default;
};

void to_json(nlohmann::ordered_json& j, const SequinCategories& c);
void from_json(const nlohmann::ordered_json& j, SequinCategories& c);
