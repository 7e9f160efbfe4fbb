/*
 * Converts a catalogue category, with its nested entries and colour, to and from JSON through one
 * table.
 */
#include "app/records/SequinCategories.h"

#include "app/records/JsonFieldTable.h"

namespace {

using S = SequinCategories;

constexpr JsonFieldTable kFields{
    JsonFieldOf<&S::_id>("_id"),
    JsonFieldOf<&S::name>("name"),
    JsonFieldOf<&S::identifier>("identifier"),
    JsonFieldOf<&S::view_order>("view_order"),
    JsonFieldOf<&S::active>("active"),
    JsonFieldOf<&S::created>("created"),
    JsonFieldOf<&S::modified>("modified"),
    JsonFieldOf<&S::slimes>("slimes"),
    JsonFieldOf<&S::color>("color"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const SequinCategories& c) { kFields.Write(j, c); }

// An array under "slimes" replaces the whole list, while "color" replaces only the components it
// names.
void from_json(const nlohmann::ordered_json& j, SequinCategories& c) { kFields.Read(j, c); }
