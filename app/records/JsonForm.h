#pragma once
// The JSON form of a record as text, in both directions, for any record with to_json /
// from_json. Reading takes the first JSON value of the text and ignores what follows it;
// a text whose first value is not an object yields no record.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class JsonForm {
public:
    template <class T>
    static std::string Write(const T& record) {
        return WriteWith([&record](nlohmann::ordered_json& j) { to_json(j, record); });
    }

    template <class T>
    static std::optional<T> Read(std::string_view text) {
        T record{};
        if (!ReadInto(text, record)) return std::nullopt;
        return record;
    }

    // Reads into an existing record (for example one chosen by the caller's answer type);
    // false, and the record untouched, when the text yields no record.
    template <class T>
    static bool ReadInto(std::string_view text, T& record) {
        return ReadWith(text, [&record](const nlohmann::ordered_json& j) { from_json(j, record); });
    }

private:
    static std::string WriteWith(const std::function<void(nlohmann::ordered_json&)>& fill);
    static bool ReadWith(std::string_view text, const std::function<void(const nlohmann::ordered_json&)>& take);
};
