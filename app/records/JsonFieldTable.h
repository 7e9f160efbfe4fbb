#pragma once
// A record's JSON form as one table of {key, member}, read by both its writer and its reader,
// so that each key is written once and the key order is the table's. The kind of a field (text,
// number, flag, colour, nested record, list, absent-able value) is that of its member's type,
// read and written by the overloads of JsonFields.
#include "app/records/JsonFields.h"

#include <array>
#include <cstddef>
#include <string_view>

template <class Record>
struct JsonField {
    std::string_view key;
    void (*write)(JsonFields::Json& object, std::string_view key, const Record& record);
    void (*read)(const JsonFields::Json& object, std::string_view key, Record& record);
};

template <class Member>
struct JsonFieldOwner;
template <class Record, class Value>
struct JsonFieldOwner<Value Record::*> {
    using type = Record;
};

// The field of the data member `Member` under `key`.
template <auto Member>
constexpr auto JsonFieldOf(std::string_view key) {
    using Record = typename JsonFieldOwner<decltype(Member)>::type;
    return JsonField<Record>{
        key,
        [](JsonFields::Json& object, std::string_view k, const Record& record) {
            object[k] = JsonFields::Write(record.*Member);
        },
        [](const JsonFields::Json& object, std::string_view k, Record& record) {
            JsonFields::Read(object, k, record.*Member);
        }};
}

template <class Record, std::size_t N>
class JsonFieldTable {
public:
    template <class... Fields>
    constexpr explicit JsonFieldTable(const Fields&... fields) : fields_{fields...} {}

    // The object becomes the record's form: its fields in table order and nothing else.
    void Write(JsonFields::Json& object, const Record& record) const {
        object = JsonFields::Json::object();
        Append(object, record);
    }

    // The fields in table order after the keys the object holds already (a base record's).
    void Append(JsonFields::Json& object, const Record& record) const {
        for (const JsonField<Record>& field : fields_) field.write(object, field.key, record);
    }

    void Read(const JsonFields::Json& object, Record& record) const {
        for (const JsonField<Record>& field : fields_) field.read(object, field.key, record);
    }

private:
    std::array<JsonField<Record>, N> fields_;
};

template <class Record, class... More>
JsonFieldTable(JsonField<Record>, More...) -> JsonFieldTable<Record, 1 + sizeof...(More)>;
