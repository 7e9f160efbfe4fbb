#pragma once
// Configuration in layers: the shipped JSON file with every default, then the user's file, then
// command-line overrides ("server.baseUrl=http://..."), each replacing what the one before set.
// Keys are dotted paths into the merged JSON; reads give the default for a missing key and warn
// when a present value has the wrong type.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // The shipped file, the user file (which need not exist) and the overrides, in that order.
    static Settings Load(const std::filesystem::path& shipped, const std::filesystem::path& user,
                         const std::vector<std::string>& overrides);

    // Merges a JSON object file over the current values (a null in the file removes the key).
    // False, with a warning, when the file is missing, does not parse or is not an object.
    bool MergeFile(const std::filesystem::path& file);
    // Applies one "dotted.key=value" override; the value is read as JSON when it parses (numbers,
    // true, objects) and as a text otherwise.
    bool Override(std::string_view assignment);
    // Sets one dotted key, creating the objects on the way. False when a part of the way holds a
    // value that is not an object.
    bool Set(std::string_view key, const nlohmann::ordered_json& value);

    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A copy of any value, objects and arrays included.
    std::optional<nlohmann::ordered_json> GetJson(std::string_view key) const;
    const nlohmann::ordered_json& Root() const { return *root_; }

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    const nlohmann::ordered_json* FindTyped(std::string_view key, bool (*isType)(const nlohmann::ordered_json&),
                                            std::string_view typeName) const;

    std::unique_ptr<nlohmann::ordered_json> root_;
};

}  // namespace engine
