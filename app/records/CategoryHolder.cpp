/*
 * Converts a catalogue to and from JSON; one table names both fields, so what is written reads
 * back under the same keys.
 */
#include "app/records/CategoryHolder.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{
    JsonFieldOf<&CategoryHolder::status>("status"),
    JsonFieldOf<&CategoryHolder::data>("data"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const CategoryHolder& h) { kFields.Write(j, h); }

void from_json(const nlohmann::ordered_json& j, CategoryHolder& h) { kFields.Read(j, h); }
