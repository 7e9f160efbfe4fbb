/*
 * Adds play time to entries found by identifier in two optional collections, creating a collection
 * on first use. Only the category collection is written to the preferences, as JSON text; the
 * featured one stays in memory until it is cleared. Reading the stored text back leaves both
 * collections in memory untouched.
 */
#include "app/model/UsageStats.h"

#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>

namespace {

// Points into the collection itself, so a change made through it is kept; use the pointer before
// the collection grows.
CategoryStats* FindEntry(StatsHolder& stats, const std::string& id) {
    auto it = std::find_if(stats.holder.begin(), stats.holder.end(),
                           [&id](const CategoryStats& e) { return e.identifier == id; });
    return it == stats.holder.end() ? nullptr : &*it;
}

}  // namespace

void UsageStats::AddTimeStats(const std::string& id, int secondSpent, bool featured) {
    if (!_categoryStats) _categoryStats.emplace();
    bool foundFeatured = false;
    if (featured) {
        if (!_featuredStats) _featuredStats.emplace();
        if (CategoryStats* entry = FindEntry(*_featuredStats, id)) {
            entry->time_spent += secondSpent;
            foundFeatured = true;
        }
    }
    if (CategoryStats* entry = FindEntry(*_categoryStats, id)) {
        entry->time_spent += secondSpent;
        return;
    }
    // First entry for this id in the category collection: calls with 10 and then 5 seconds leave
    // one entry with a time_spent of 15.
    const CategoryStats fresh{id, 1, secondSpent, ""};
    _categoryStats->holder.push_back(fresh);
    if (featured && !foundFeatured) _featuredStats->holder.push_back(fresh);
}

StatsHolder& UsageStats::GetFeaturedStats() {
    if (!_featuredStats) _featuredStats.emplace();
    return *_featuredStats;
}

void UsageStats::ClearFeaturedStats() { GetFeaturedStats().holder = {}; }

void UsageStats::UploadStats() {
    if (!_categoryStats) return;
    engine::Log::Debug("Posting Stats");
    SaveStatsLocaly();
}

void UsageStats::SaveStatsLocaly() {
    // Without any play time an empty collection is written over the stored text; UploadStats
    // returns before this point and so keeps the old text.
    const std::string text = JsonForm::Write(_categoryStats.value_or(StatsHolder{}));
    engine::PlayerPrefs& prefs = _services.prefs();
    prefs.SetString(kStatsKey, text);
    engine::Log::Debug(text);
    prefs.Save();
}

std::optional<StatsHolder> UsageStats::ReadSavedStats() const {
    const std::string text = _services.prefs().GetString(kStatsKey);
    if (text.empty()) return std::nullopt;
    auto stats = JsonForm::Read<StatsHolder>(text);
    if (!stats) engine::Log::Warning("UsageStats: the saved statistics could not be read; none are sent");
    return stats;
}
