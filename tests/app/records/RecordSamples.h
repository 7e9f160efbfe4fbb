#pragma once
// Records with a value other than the default in every field, shared by the tests of the JSON
// forms (round trips, and the texts that earlier builds wrote of the same records).
#include "app/records/CategoryHolder.h"
#include "app/records/Profile.h"
#include "app/records/Rating.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/records/StatsHolder.h"

#include <string>

namespace record_samples {

// Quotes, a backslash and letters beyond ASCII in its name; colours that are not short in binary.
SequinJsonOwnResponse OwnDesign();
SequinInfo CatalogueEntry(const std::string& identifier);
// Two entries, "a" and "b".
SequinCategories Category();
// A priced cost record, then a default one.
Profile PlayerProfile();
StatsHolder Statistics();
Rating SentRating();

}  // namespace record_samples
