#pragma once
// The JSON form of one language table: {"Language": "<name>", "items": [{"key": "...",
// "value": "..."}, ...]}. Reading is strict, because a table that is only half right would show
// keys to the user: anything but that shape is refused with the reason.
#include "app/i18n/LocalizationItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalizationData {
public:
    std::string Language;
    std::vector<LocalizationItem> items;

    // The table, or nothing with `error` saying what is wrong: not JSON, not an object, no
    // `items` array, an item that is not an object with a text `key` and a text `value`, or a
    // `Language` that is not text. Duplicate keys are the loader's concern.
    static std::optional<LocalizationData> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;
};
