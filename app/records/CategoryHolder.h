#pragma once
// A whole catalogue; the shipped sample catalogue is a text in this form.
#include "app/records/SequinCategories.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

struct CategoryHolder {
    int status = 0;
    std::vector<SequinCategories> data;

    friend bool operator==(const CategoryHolder&, const CategoryHolder&) = default;
};

void to_json(nlohmann::ordered_json& j, const CategoryHolder& h);
void from_json(const nlohmann::ordered_json& j, CategoryHolder& h);
