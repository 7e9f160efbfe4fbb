#include "app/records/SequinInfo.h"

#include "app/records/JsonFieldTable.h"

namespace {

using S = SequinInfo;

constexpr JsonFieldTable kFields{
    JsonFieldOf<&S::_id>("_id"),
    JsonFieldOf<&S::cat_identifier>("cat_identifier"),
    JsonFieldOf<&S::name>("name"),
    JsonFieldOf<&S::identifier>("identifier"),
    JsonFieldOf<&S::data>("data"),
    JsonFieldOf<&S::use_count>("use_count"),
    JsonFieldOf<&S::active>("active"),
    JsonFieldOf<&S::created>("created"),
    JsonFieldOf<&S::modified>("modified"),
    // A nested record: a default design is written while absent, and one is always read.
    JsonFieldOf<&S::json>("json"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const SequinInfo& s) { kFields.Write(j, s); }

void from_json(const nlohmann::ordered_json& j, SequinInfo& s) { kFields.Read(j, s); }
