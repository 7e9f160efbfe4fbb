#pragma once
// Tolerant field access for the records' readers and writers (used by their sources only).
// A key that is missing, or whose value has the wrong type or range, leaves the field as it
// was; nested records and lists follow the same rule one level down. The overloads are the
// kinds of field a record may have; the type of a member picks its kind.
#include "app/records/Color.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    // Each Read answers whether the key held a value of the field's form.
    static bool Read(const Json& object, std::string_view key, std::string& out);
    static bool Read(const Json& object, std::string_view key, int& out);
    static bool Read(const Json& object, std::string_view key, float& out);
    static bool Read(const Json& object, std::string_view key, bool& out);
    // The components whose keys are there are replaced; the others keep their values.
    static bool Read(const Json& object, std::string_view key, Color& out);

    // A nested record always receives a record: a default one when its key is missing or
    // does not hold an object.
    template <class Record>
    static bool Read(const Json& object, std::string_view key, Record& out) {
        out = Record{};
        if (const Json* value = Find(object, key); value && value->is_object()) from_json(*value, out);
        return true;
    }

    // A list is replaced when its key holds an array; elements that are not objects are skipped.
    template <class T>
    static bool Read(const Json& object, std::string_view key, std::vector<T>& out) {
        const Json* value = Find(object, key);
        if (!value || !value->is_array()) return false;
        out.clear();
        for (const Json& item : *value) {
            if (!item.is_object()) continue;
            T element{};
            from_json(item, element);
            out.push_back(std::move(element));
        }
        return true;
    }

    // An absent value is given one when its key holds a value of its form (a nested record
    // always does).
    template <class T>
    static bool Read(const Json& object, std::string_view key, std::optional<T>& out) {
        T value{};
        if (!Read(object, key, value)) return false;
        out = std::move(value);
        return true;
    }

    // Texts, whole numbers, flags, colours and nested records as their own JSON values.
    template <class T>
    static Json Write(const T& value) {
        return value;
    }

    // The shortest number that reads back to the same 32-bit value; null when not finite.
    static Json Write(float value);

    template <class T>
    static Json Write(const std::vector<T>& list) {
        Json array = Json::array();
        for (const T& element : list) array.push_back(Write(element));
        return array;
    }

    // An absent value is written as its default.
    template <class T>
    static Json Write(const std::optional<T>& value) {
        return Write(value.value_or(T{}));
    }

    static const Json* Find(const Json& object, std::string_view key);
};
