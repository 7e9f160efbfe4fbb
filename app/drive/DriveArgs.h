#pragma once
// The fields of one drive command, read with their checks: a missing field, a value of the
// wrong type, a number that is not finite or lies outside its range are refused with a
// DriveError that names the field, before the command does anything.
#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <optional>
#include <string>

class DriveArgs {
public:
    explicit DriveArgs(const nlohmann::ordered_json& command) : command_(command) {}

    bool Has(const char* key) const { return command_.contains(key); }
    const nlohmann::ordered_json& Field(const char* key) const;
    const nlohmann::ordered_json* Optional(const char* key) const;

    double Number(const char* key, double min, double max) const;
    int Count(const char* key, int min, int max) const;
    bool Flag(const char* key) const;
    std::optional<bool> OptionalFlag(const char* key) const;
    std::string Text(const char* key) const;
    std::optional<std::string> OptionalText(const char* key) const;
    // [x, y], each from -limit to limit.
    glm::vec2 Point(const char* key, float limit) const;

private:
    const nlohmann::ordered_json& command_;
};
