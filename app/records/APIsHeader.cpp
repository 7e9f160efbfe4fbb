/*
 * Converts the device identity to and from JSON through one field table, so both directions use
 * the same key.
 */
#include "app/records/APIsHeader.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{JsonFieldOf<&APIsHeader::device_id>("device_id")};

}  // namespace

void to_json(nlohmann::ordered_json& j, const APIsHeader& h) { kFields.Write(j, h); }

void from_json(const nlohmann::ordered_json& j, APIsHeader& h) { kFields.Read(j, h); }
