// Statistics of a run: accumulation per design, the featured collection, the stored copy.
#include "app/model/UsageStats.h"

#include "app/net/APIs.h"
#include "app/records/JsonForm.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/ServiceSet.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class UsageStatsTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }
    engine::PlayerPrefs& prefs() { return services.prefs(); }
    // What was saved, as the next run of the app reads it.
    void Reopen() { services.OpenPrefs(); }

    platform_tests::TempFolder folder;
    engine::ServiceSet services{folder.path()};
    UsageStats stats{services};
};

TEST_F(UsageStatsTest, PlaysOfOneDesignAddUpInOneEntry) {
    stats.AddTimeStats("fruits-Apple", 10, false);
    stats.AddTimeStats("shapes-Star", 4, false);
    stats.AddTimeStats("fruits-Apple", 7, false);
    ASSERT_TRUE(stats._categoryStats);
    EXPECT_EQ(stats._categoryStats->holder,
              (std::vector<CategoryStats>{{"fruits-Apple", 1, 17, ""}, {"shapes-Star", 1, 4, ""}}));
    EXPECT_FALSE(stats._featuredStats);
}

TEST_F(UsageStatsTest, FeaturedPlaysGoToBothUntilDelivered) {
    stats.AddTimeStats("trend-A", 5, true);
    stats.AddTimeStats("trend-A", 3, true);
    EXPECT_EQ(stats.GetFeaturedStats().holder, (std::vector<CategoryStats>{{"trend-A", 1, 8, ""}}));
    EXPECT_EQ(stats._categoryStats->holder, (std::vector<CategoryStats>{{"trend-A", 1, 8, ""}}));

    stats.ClearFeaturedStats();
    stats.AddTimeStats("trend-A", 2, true);
    EXPECT_TRUE(stats.GetFeaturedStats().holder.empty());
    EXPECT_EQ(stats._categoryStats->holder.at(0).time_spent, 10);
    // The next featured delivery then sends the placeholder.
    EXPECT_EQ(APIs(APIsConfig{}).StatsArrayText(stats.GetFeaturedStats()), std::string(APIs::kEmptyStatsBody));

    // A featured design first played after a delivery is new in both.
    stats.AddTimeStats("trend-B", 1, true);
    EXPECT_EQ(stats.GetFeaturedStats().holder, (std::vector<CategoryStats>{{"trend-B", 1, 1, ""}}));
}

TEST_F(UsageStatsTest, NothingPlayedStoresNothing) {
    stats.UploadStats();
    EXPECT_FALSE(prefs().HasKey("Stats"));
}

TEST_F(UsageStatsTest, StoredCopyIsReadBackByTheNextRun) {
    stats.AddTimeStats("fruits-Apple", 10, false);
    stats.UploadStats();
    EXPECT_FALSE(prefs().HasUnsavedChanges());
    Reopen();
    const auto saved = stats.ReadSavedStats();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, *stats._categoryStats);

    // Every save holds the whole run so far.
    stats.AddTimeStats("fruits-Apple", 5, false);
    stats.UploadStats();
    EXPECT_EQ(stats.ReadSavedStats()->holder.at(0).time_spent, 15);
}

TEST_F(UsageStatsTest, UnreadableOrEmptySavedStatsAreNone) {
    EXPECT_FALSE(stats.ReadSavedStats());
    prefs().SetString("Stats", "{\"holder\":[{\"ident");
    EXPECT_FALSE(stats.ReadSavedStats());
    EXPECT_EQ(prefs().GetString("Stats"), "{\"holder\":[{\"ident");
}

}  // namespace
