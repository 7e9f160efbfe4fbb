#pragma once
// One entry of a language table: a localisation key and its translation.
#include <string>

struct LocalizationItem {
    std::string key;
    std::string value;

    friend bool operator==(const LocalizationItem&, const LocalizationItem&) = default;
};
