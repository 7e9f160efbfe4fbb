#pragma once
// Seconds played per catalogue design in this run, a second collection for designs opened from
// the featured row, and the stored copy under "Stats" that the next start delivers, in the
// preferences it is given.
#include "app/records/StatsHolder.h"

#include <optional>
#include <string>

namespace engine { class Services; }

class UsageStats {
public:
    static constexpr const char* kStatsKey = "Stats";

    // `services` outlives the statistics.
    explicit UsageStats(const engine::Services& services) : _services(services) {}

    std::optional<StatsHolder> _categoryStats;
    std::optional<StatsHolder> _featuredStats;

    void AddTimeStats(const std::string& id, int secondSpent, bool featured);
    // The featured collection, made empty first when nothing featured was played yet.
    StatsHolder& GetFeaturedStats();
    // After a successful featured delivery.
    void ClearFeaturedStats();
    // Stores the run's collection when anything was played.
    void UploadStats();
    void SaveStatsLocaly();

    // The statistics stored by an earlier run; none when nothing is stored or the text cannot
    // be read (it is then left as it is, for the next save to replace).
    std::optional<StatsHolder> ReadSavedStats() const;

private:
    const engine::Services& _services;
};
