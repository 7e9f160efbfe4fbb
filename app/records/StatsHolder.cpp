/*
 * Reads and writes the statistics list as a JSON object with the single key "holder", through a
 * one-entry field table.
 */
#include "app/records/StatsHolder.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{JsonFieldOf<&StatsHolder::holder>("holder")};

}  // namespace

void to_json(nlohmann::ordered_json& j, const StatsHolder& s) { kFields.Write(j, s); }

void from_json(const nlohmann::ordered_json& j, StatsHolder& s) { kFields.Read(j, s); }
