/*
 * Builds one JSON tree from several layers and answers lookups by dotted key. Load merges the
 * shipped file, then the user's, then applies the overrides, so a later layer wins. Set and Find
 * walk the tree with ForEachPart: Set creates the objects missing on its way, while Find gives up
 * at the first gap. The typed getters rest on FindTyped, which leaves them the caller's default
 * when a value is missing or of the wrong type.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Calls `visit` with each part of a dotted key, and whether it is the last one.
template <class Visit>
bool ForEachPart(std::string_view key, Visit visit) {
    for (size_t start = 0;;) {
        // For "ui.scale" this visits "ui" as not last, then "scale" as last. An empty key or two
        // dots in a row give an empty part, which is visited like the others.
        const size_t end = std::min(key.find('.', start), key.size());
        if (!visit(std::string(key.substr(start, end - start)), end == key.size())) return false;
        if (end == key.size()) return true;
        start = end + 1;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warningf("Settings: cannot read {}", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // Only an object may pass: merging any other value would replace the whole tree with it.
    if (json.is_discarded() || !json.is_object()) {
        Log::Warningf("Settings: {} is not a JSON object; it is ignored", file.string());
        return std::nullopt;
    }
    return json;
}

bool FitsInt(const Json& value) {
    // Unsigned numbers come first because they count as integers too. Read as int64,
    // 18446744073709551615 would wrap to -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    // A number written as 3.0 is a float to the parser and is refused, so GetInt gives its default
    // for it.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

Settings::Settings() : root_(std::make_unique<Json>(Json::object())) {}
Settings::~Settings() = default;
// Moving takes the tree away and leaves root_ null, so a moved-from object may only be assigned to
// or destroyed.
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings Settings::Load(const std::filesystem::path& shipped, const std::filesystem::path& user,
                        const std::vector<std::string>& overrides) {
    Settings settings;
    settings.MergeFile(shipped);
    std::error_code error;
    // The user's file is optional, so its absence is tested here and causes no warning; a missing
    // shipped file does cause one.
    if (!user.empty() && std::filesystem::exists(user, error)) settings.MergeFile(user);
    for (const std::string& assignment : overrides) settings.Override(assignment);
    return settings;
}

bool Settings::MergeFile(const std::filesystem::path& file) {
    auto patch = ReadJsonFile(file);
    if (!patch) return false;
    // Objects merge key by key, arrays are replaced whole, and a null in the file removes the key
    // from the layers below.
    root_->merge_patch(*patch);
    return true;
}

bool Settings::Override(std::string_view assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        Log::Warningf("Settings: \"{}\" is not of the form key=value", assignment);
        return false;
    }
    const std::string_view text = assignment.substr(equals + 1);
    // Text that is valid JSON keeps its type, so "a=5" sets an integer and "a=true" a boolean.
    // Other text, as in "a=hello" or an empty one after the sign, becomes a string. Only the first
    // "=" splits, so a value may contain more of them.
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) value = std::string(text);
    return Set(assignment.substr(0, equals), value);
}

bool Settings::Set(std::string_view key, const Json& value) {
    Json* node = root_.get();
    const bool placed = ForEachPart(key, [&](const std::string& part, bool last) {
        // A null, such as the entry the line below has just created, turns into an object so the
        // walk can go on. Any other value is left alone: with "a" set to 5, setting "a.b" fails
        // and "a" stays 5.
        if (node->is_null()) *node = Json::object();
        if (!node->is_object()) return false;
        node = &(*node)[part];
        if (last) *node = value;
        return true;
    });
    if (!placed) Log::Warningf("Settings: cannot set \"{}\": a part of it is not an object", key);
    return placed;
}

const Json* Settings::Find(std::string_view key) const {
    const Json* node = root_.get();
    const bool found = ForEachPart(key, [&](const std::string& part, bool) {
        if (!node->is_object()) return false;
        const auto it = node->find(part);
        if (it == node->end()) return false;
        node = &*it;
        return true;
    });
    // A null counts as missing, also for Has. The pointer leads into the tree, so it holds only
    // while the tree is unchanged.
    return found && !node->is_null() ? node : nullptr;
}

const Json* Settings::FindTyped(std::string_view key, bool (*isType)(const Json&), std::string_view typeName) const {
    const Json* value = Find(key);
    // A missing key passes through as null without a warning; only a present value of the wrong
    // type is reported.
    if (!value || isType(*value)) return value;
    Log::Warningf("Settings: \"{}\" is not {}; using the default", key, typeName);
    return nullptr;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const Json* value = FindTyped(key, FitsInt, "an integer");
    return value ? value->get<int>() : defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    // Integers count as numbers here, so a setting written as 2 reads as 2.0.
    const Json* value = FindTyped(key, [](const Json& j) { return j.is_number(); }, "a number");
    return value ? value->get<double>() : defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    // A float default passes through double and back without losing precision.
    return static_cast<float>(GetDouble(key, defaultValue));
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const Json* value = FindTyped(key, [](const Json& j) { return j.is_boolean(); }, "true or false");
    return value ? value->get<bool>() : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json* value = FindTyped(key, [](const Json& j) { return j.is_string(); }, "a text");
    return value ? value->get<std::string>() : std::string(defaultValue);
}

std::optional<Json> Settings::GetJson(std::string_view key) const {
    const Json* value = Find(key);
    // Hands out a copy, which stays valid when the settings change later.
    return value ? std::optional<Json>(*value) : std::nullopt;
}

}  // namespace engine
