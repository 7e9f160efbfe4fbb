#pragma once
// Tolerant field access for the records' readers and writers (used by their sources only).
// A key that is missing, or whose value has the wrong type or range, leaves the field as it
// was; nested records and lists follow the same rule one level down.
#include "app/records/Color.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    static void Read(const Json& object, std::string_view key, std::string& out);
    static void Read(const Json& object, std::string_view key, int& out);
    static void Read(const Json& object, std::string_view key, float& out);
    static void Read(const Json& object, std::string_view key, bool& out);
    static void Read(const Json& object, std::string_view key, Color& out);

    // A nested record always receives a record: a default one when its key is missing or
    // does not hold an object.
    template <class T>
    static void ReadRecord(const Json& object, std::string_view key, T& out) {
        out = T{};
        if (const Json* value = Find(object, key); value && value->is_object()) from_json(*value, out);
    }

    // A list is replaced when its key holds an array; elements that are not objects are skipped.
    template <class T>
    static bool ReadList(const Json& object, std::string_view key, std::vector<T>& out) {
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

    template <class T>
    static Json WriteList(const std::vector<T>& list) {
        Json array = Json::array();
        for (const T& element : list) {
            Json item;
            to_json(item, element);
            array.push_back(std::move(item));
        }
        return array;
    }

    static Json Float(float value);
    static const Json* Find(const Json& object, std::string_view key);
};
