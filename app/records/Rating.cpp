/*
 * Converts a rating to and from JSON through one table.
 */
#include "app/records/Rating.h"

#include "app/records/JsonFieldTable.h"

namespace {

constexpr JsonFieldTable kFields{
    JsonFieldOf<&Rating::rating>("rating"),
    JsonFieldOf<&Rating::msg>("msg"),
    JsonFieldOf<&Rating::rating_group>("rating_group"),
};

}  // namespace

// This group also remains when a new Rating is read from JSON without "rating_group".
Rating::Rating() : rating_group(SEQUINS_VERSION_TEXT) {}

void to_json(nlohmann::ordered_json& j, const Rating& r) { kFields.Write(j, r); }

void from_json(const nlohmann::ordered_json& j, Rating& r) { kFields.Read(j, r); }
