/*
 * Converts the player's economy state to and from JSON through one table.
 */
#include "app/records/Profile.h"

#include "app/records/JsonFieldTable.h"

namespace {

using P = Profile;

constexpr JsonFieldTable kFields{
    JsonFieldOf<&P::coins>("coins"),
    JsonFieldOf<&P::elements>("elements"),
    JsonFieldOf<&P::lastDayOpenedSequin>("lastDayOpenedSequin"),
    JsonFieldOf<&P::lastDayOpenedCoins>("lastDayOpenedCoins"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const Profile& p) { kFields.Write(j, p); }

// Without a readable "coins" key the balance already in p stays, 100000000 in a new Profile.
void from_json(const nlohmann::ordered_json& j, Profile& p) { kFields.Read(j, p); }
