/*
 * Reads typed values out of one command. The required readers fetch through Field, which refuses
 * an absent key, then check the type before converting. OptionalFlag and OptionalText return
 * nothing only for an absent key; a present value of the wrong type, null included, is still
 * refused.
 */
#include "app/drive/DriveArgs.h"

#include "app/drive/DriveError.h"

#include <fmt/core.h>

#include <cmath>

namespace {

// Runs before the range checks because NaN compares false with both bounds and would slip through
// them.
double FiniteNumber(const nlohmann::ordered_json& v, const char* key) {
    if (!v.is_number()) throw DriveError(fmt::format("\"{}\" must be a number", key));
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw DriveError(fmt::format("\"{}\" must be a finite number", key));
    return d;
}

}  // namespace

const nlohmann::ordered_json& DriveArgs::Field(const char* key) const {
    const nlohmann::ordered_json* v = Optional(key);
    if (!v) throw DriveError(fmt::format("missing \"{}\"", key));
    return *v;
}

// The pointer leads into the command itself, so it is valid only while that object lives
// unchanged.
const nlohmann::ordered_json* DriveArgs::Optional(const char* key) const {
    auto it = command_.find(key);
    return it == command_.end() ? nullptr : &*it;
}

double DriveArgs::Number(const char* key, double min, double max) const {
    const double v = FiniteNumber(Field(key), key);
    // Both bounds are themselves accepted.
    if (v < min || v > max) throw DriveError(fmt::format("\"{}\" must be from {} to {}", key, min, max));
    return v;
}

int DriveArgs::Count(const char* key, int min, int max) const {
    const double v = FiniteNumber(Field(key), key);
    // With 0 to 10, 3.0 gives 3, while 3.5 fails the floor test and 11 the range. The int bounds
    // also keep the cast below from overflowing.
    if (v != std::floor(v) || v < min || v > max)
        throw DriveError(fmt::format("\"{}\" must be a whole number from {} to {}", key, min, max));
    return static_cast<int>(v);
}

bool DriveArgs::Flag(const char* key) const {
    const nlohmann::ordered_json& v = Field(key);
    if (!v.is_boolean()) throw DriveError(fmt::format("\"{}\" must be true or false", key));
    return v.get<bool>();
}

std::optional<bool> DriveArgs::OptionalFlag(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Flag(key);
}

std::string DriveArgs::Text(const char* key) const {
    const nlohmann::ordered_json& v = Field(key);
    if (!v.is_string()) throw DriveError(fmt::format("\"{}\" must be a text", key));
    return v.get<std::string>();
}

std::optional<std::string> DriveArgs::OptionalText(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Text(key);
}

glm::vec2 DriveArgs::Point(const char* key, float limit) const {
    const nlohmann::ordered_json& v = Field(key);
    if (!v.is_array() || v.size() != 2) throw DriveError(fmt::format("\"{}\" must be [x, y]", key));
    glm::vec2 p;
    for (int i = 0; i < 2; ++i) {
        const double c = FiniteNumber(v[static_cast<std::size_t>(i)], key);
        // Checked as a double, before narrowing to float: with limit 100, [100, -100] passes and
        // [100.5, 0] is refused.
        if (std::abs(c) > limit) throw DriveError(fmt::format("\"{}\" must lie from -{} to {} pixels", key, limit, limit));
        p[i] = static_cast<float>(c);
    }
    return p;
}
