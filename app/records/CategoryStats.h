#pragma once
// Usage of one catalogue design: plays counted and seconds played.
#include <nlohmann/json_fwd.hpp>

#include <string>

struct CategoryStats {
    std::string identifier;
    int used_count = 0;
    int time_spent = 0;
    // Filled in just before upload.
    std::string app_version;

    friend bool operator==(const CategoryStats&, const CategoryStats&) = default;
};

void to_json(nlohmann::ordered_json& j, const CategoryStats& s);
void from_json(const nlohmann::ordered_json& j, CategoryStats& s);
