/*
 * Reads single typed fields out of a JSON object and turns floats into JSON numbers. Each reader
 * looks its key up through Find, checks the kind and, for numbers, the range, and assigns only
 * then, so false means the output was not touched.
 */
#include "app/records/JsonFields.h"

#include "app/records/JsonText.h"

#include <cmath>
#include <limits>

using Json = JsonFields::Json;

// The pointer leads into the object itself, so it must not outlive or survive a change of that
// object.
const Json* JsonFields::Find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonFields::Read(const Json& object, std::string_view key, std::string& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Read(const Json& object, std::string_view key, int& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_number()) return false;
    // Whole numbers only, and only those an int can hold; 5.0 reads as 5, 5.5 not at all.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        // Compared as unsigned before the cast, so 3000000000 is refused instead of turning into a
        // negative int.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    const double d = v->get<double>();
    // NaN differs from itself and fails the first test; an infinity passes that one and is stopped
    // by the range, so the cast stays defined.
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

bool JsonFields::Read(const Json& object, std::string_view key, float& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_number()) return false;
    const double d = v->get<double>();
    // 1e39 is a finite double but too large for a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonFields::Read(const Json& object, std::string_view key, bool& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool JsonFields::Read(const Json& object, std::string_view key, Color& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_object()) return false;
    from_json(*v, out);
    return true;
}

Json JsonFields::Write(float value) {
    // The float reader refuses null, so reading this back keeps the field's current value.
    if (!std::isfinite(value)) return nullptr;
    return JsonText::FloatToNumber(value);
}
