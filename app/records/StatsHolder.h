#pragma once
// The usage statistics of a run, one entry per design identifier.
#include "app/records/CategoryStats.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

struct StatsHolder {
    std::vector<CategoryStats> holder;

    friend bool operator==(const StatsHolder&, const StatsHolder&) = default;
};

void to_json(nlohmann::ordered_json& j, const StatsHolder& s);
void from_json(const nlohmann::ordered_json& j, StatsHolder& s);
