/*
 * Converts a cost record to and from a JSON object through one table, so both directions share the
 * same keys and order.
 */
#include "app/records/CostElement.h"

#include "app/records/JsonFieldTable.h"

namespace {

using E = CostElement;

// The listener lists are not fields of the form.
constexpr JsonFieldTable kFields{
    JsonFieldOf<&E::identifier>("identifier"),
    JsonFieldOf<&E::cost>("cost"),
    JsonFieldOf<&E::customAction>("customAction"),
    JsonFieldOf<&E::bought>("bought"),
    JsonFieldOf<&E::unlocked>("unlocked"),
    JsonFieldOf<&E::currentAction>("currentAction"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const CostElement& e) { kFields.Write(j, e); }

// Members outside the table, the listener lists, stay as they were in e.
void from_json(const nlohmann::ordered_json& j, CostElement& e) { kFields.Read(j, e); }
