/*
 * Converts a push message to and from JSON through one table.
 */
#include "app/records/PushMessage.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{
    JsonFieldOf<&PushMessage::sender>("sender"),
    JsonFieldOf<&PushMessage::text>("text"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const PushMessage& m) { kFields.Write(j, m); }

// A missing or non-text key leaves its member unchanged.
void from_json(const nlohmann::ordered_json& j, PushMessage& m) { kFields.Read(j, m); }
