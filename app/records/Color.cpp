/*
 * Converts a colour to and from a JSON object with the keys r, g, b and a, using one table for
 * both directions.
 */
#include "app/records/Color.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{
    JsonFieldOf<&Color::r>("r"),
    JsonFieldOf<&Color::g>("g"),
    JsonFieldOf<&Color::b>("b"),
    JsonFieldOf<&Color::a>("a"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const Color& c) { kFields.Write(j, c); }

void from_json(const nlohmann::ordered_json& j, Color& c) { kFields.Read(j, c); }
