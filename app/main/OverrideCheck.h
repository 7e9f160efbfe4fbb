#pragma once
// Checks the `--set key=value` assignments against the shipped defaults before they are
// applied. A key must be one the shipped file names (a dotted path into it); the value must be
// of the kind of its default: true or false for a flag, a whole number for a whole number, a
// number for a number, a JSON object or array for one. Any value is a text for a text default,
// and for a key whose shipped value is null (a key with a built-in default).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class OverrideCheck {
public:
    // An assignment ready for Settings::Override (texts are written as JSON strings, so "8080"
    // stays a text), or why it cannot be used.
    struct Result {
        std::string assignment;
        std::string problem;
        bool ok() const { return problem.empty(); }
    };

    explicit OverrideCheck(nlohmann::ordered_json defaults) : defaults_(std::move(defaults)) {}
    // None (after a message on standard error) when the file does not hold a JSON object.
    static std::optional<OverrideCheck> FromFile(const std::filesystem::path& shipped);

    Result Check(std::string_view assignment) const;
    // The keys an override may name, leaves only, in the order of the shipped file.
    std::vector<std::string> Keys() const;

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;

    nlohmann::ordered_json defaults_;
};
