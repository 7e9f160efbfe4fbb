#pragma once
// The remote settings between their stored rows and their JSON forms: the object served to the
// app, the configuration file's object that seeds an empty store, and a value as an operator
// types it.
#include "server/storage/StoreRows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RemoteSettings {
public:
    // The entries of a JSON object of booleans, numbers and texts; none for anything else.
    static std::optional<std::vector<SettingRow>> FromObject(std::string_view json);
    static std::string ToObject(const std::vector<SettingRow>& settings);
    // "true" and "false" are booleans, a JSON number is that number, a JSON string is that text,
    // anything else is the text as typed. None for a JSON value of another kind (an array, an
    // object, null), which the app has no typed read for.
    static std::optional<std::string> ValueFromText(std::string_view text);
};
