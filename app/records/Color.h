#pragma once
// A colour as the records carry it: four 32-bit floats from 0 to 1. Its JSON form is an object
// with the keys "r", "g", "b", "a" in that order.
#include <nlohmann/json_fwd.hpp>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }

    friend bool operator==(const Color&, const Color&) = default;
};

void to_json(nlohmann::ordered_json& j, const Color& c);
// Components whose keys are missing or unreadable keep their current values.
void from_json(const nlohmann::ordered_json& j, Color& c);
