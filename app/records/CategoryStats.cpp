/*
 * Converts a usage record to and from JSON through one table; a field added to the struct must be
 * added there too, or both directions leave it out.
 */
#include "app/records/CategoryStats.h"

#include "app/records/JsonFieldTable.h"

namespace {

using S = CategoryStats;

constexpr JsonFieldTable kFields{
    JsonFieldOf<&S::identifier>("identifier"),
    JsonFieldOf<&S::used_count>("used_count"),
    JsonFieldOf<&S::time_spent>("time_spent"),
    JsonFieldOf<&S::app_version>("app_version"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const CategoryStats& s) { kFields.Write(j, s); }

void from_json(const nlohmann::ordered_json& j, CategoryStats& s) { kFields.Read(j, s); }
