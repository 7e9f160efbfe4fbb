#include "app/records/JsonFields.h"

#include "app/records/JsonText.h"

#include <cmath>
#include <limits>

using Json = JsonFields::Json;

const Json* JsonFields::Find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void JsonFields::Read(const Json& object, std::string_view key, std::string& out) {
    if (const Json* v = Find(object, key); v && v->is_string()) out = v->get<std::string>();
}

void JsonFields::Read(const Json& object, std::string_view key, int& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_number()) return;
    // Whole numbers only, and only those an int can hold; 5.0 reads as 5, 5.5 not at all.
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            const auto u = v->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) out = static_cast<int>(u);
            return;
        }
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) out = static_cast<int>(i);
        return;
    }
    const double d = v->get<double>();
    if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
        out = static_cast<int>(d);
}

void JsonFields::Read(const Json& object, std::string_view key, float& out) {
    const Json* v = Find(object, key);
    if (!v || !v->is_number()) return;
    const double d = v->get<double>();
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) out = static_cast<float>(d);
}

void JsonFields::Read(const Json& object, std::string_view key, bool& out) {
    if (const Json* v = Find(object, key); v && v->is_boolean()) out = v->get<bool>();
}

void JsonFields::Read(const Json& object, std::string_view key, Color& out) {
    if (const Json* v = Find(object, key); v && v->is_object()) from_json(*v, out);
}

Json JsonFields::Float(float value) {
    if (!std::isfinite(value)) return nullptr;
    return JsonText::FloatToNumber(value);
}
