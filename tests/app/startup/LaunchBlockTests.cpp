// The launch block: from the 100th launch of a version in one day on, that version opens the
// blocked scene, on later days too; the blocked scene's button opens the store's page.
#include "app/core/LaunchCounter.h"
#include "tests/app/startup/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

using startup_test::Day;
using startup_test::kRegistration;

// Checks how launches are counted per day and version, and what follows when the count reaches the
// threshold. The tests put a count in the stored preferences and launch once more, so that the
// block is reached without a hundred runs. A blocked version is remembered under its own key,
// separate from the daily counts, and the last test covers the button of the scene it lands on.
TEST(LaunchCounter, TheDateIsYearMonthDayWithSlashes) {
    std::tm day = Day(4);
    day.tm_mon = 0;
    day.tm_year = 1999 - 1900;
    EXPECT_EQ(LaunchCounter::DateText(day), "1999/01/04");
}

// Launches `count` times the day before, ready for one more.
void LaunchedTimesToday(startup_test::StartUpRig& rig, int count) {
    // Preferences exist only after a launch, so one is made first; no frame of it is run. The key
    // joins the rig's day and version, 2026/06/14 and 4.2.1, and the next Launch carries the count
    // over.
    rig.Launch();
    rig.prefs().SetInt("open_count_2026/06/14_4.2.1", count);
}

TEST(LaunchBlock, TheNinetyNinthLaunchStartsAndTheHundredthIsBlocked) {
    startup_test::StartUpRig rig;
    // 98 stored plus this launch makes 99, which still starts and leaves no block. The launch
    // after it makes 100 and is blocked.
    LaunchedTimesToday(rig, 98);
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.prefs().GetInt("open_count_2026/06/14_4.2.1"), 99);
    EXPECT_FALSE(rig.prefs().HasKey("block_forever_4.2.1"));

    rig.Launch();
    rig.Step(3);
    EXPECT_EQ(rig.world().sceneName(), "CrashScene");
    EXPECT_EQ(rig.main.app, nullptr);
    EXPECT_NE(rig.world().Find("LatestButton"), nullptr);
    EXPECT_EQ(rig.world().Find("HomePanel"), nullptr);
    EXPECT_EQ(rig.prefs().GetInt("block_forever_4.2.1"), 1);
    EXPECT_EQ(rig.prefs().GetInt("open_count_2026/06/14_4.2.1"), 100);
}

TEST(LaunchBlock, ABlockedVersionStaysBlockedOnLaterDaysAndOthersStart) {
    struct Case {
        const char* name;
        std::string version;
        int day;
        bool blocked;
    };
    // On a later day the count starts under a new key, so only the stored block can stop 4.2.1.
    // Version 4.3.0 runs on the same day as the block, but has neither a count nor a block of its
    // own.
    for (const Case& c : {Case{"the next day", "4.2.1", 15, true}, Case{"a month later", "4.2.1", 30, true},
                          Case{"another version", "4.3.0", 14, false}}) {
        SCOPED_TRACE(c.name);
        startup_test::StartUpRig rig;
        LaunchedTimesToday(rig, 99);
        rig.Launch();
        rig.Step(3);
        ASSERT_EQ(rig.world().sceneName(), "CrashScene");
        // Set between launches, because Launch hands the version and the day to the new world's
        // services.
        rig.version = c.version;
        rig.day = Day(c.day);
        rig.Launch();
        if (c.blocked) {
            rig.Step(3);
            EXPECT_EQ(rig.world().sceneName(), "CrashScene");
        } else {
            ASSERT_TRUE(rig.UntilStartedUp());
            EXPECT_EQ(rig.world().sceneName(), "SequinScene");
        }
    }
}

TEST(LaunchBlock, ABlockedLaunchRegistersNothing) {
    startup_test::StartUpRig rig;
    LaunchedTimesToday(rig, 99);
    rig.Launch();
    // Plenty of frames for a registration to go out if one were made.
    rig.Step(30);
    EXPECT_EQ(rig.server.CountFor(kRegistration), 0u);
    EXPECT_FALSE(rig.prefs().HasKey("firstDownloadedVersion"));
}

TEST(LaunchBlock, TheThresholdIsASetting) {
    startup_test::StartUpRig rig;
    // 2 stored plus this launch makes 3: reaching the threshold blocks, not only passing it.
    LaunchedTimesToday(rig, 2);
    rig.Launch("SequinScene", {"app.launchBlockThreshold=3"});
    rig.Step(3);
    EXPECT_EQ(rig.world().sceneName(), "CrashScene");
}

TEST(CrashScene, TheButtonOpensThePageOfTheStoredStore) {
    struct Case {
        std::string store;
        std::string page;
    };
    for (const Case& c : {Case{"googleplay", "https://play.google.com/store/apps/details?id=org.sequins.toy"},
                          Case{"amazon", "https://www.amazon.com/gp/mas/dl/android?p=org.sequins.toy"},
                          Case{"apple", "https://apps.apple.com/app/id1000000000"},
                          Case{"somewhere", "http://127.0.0.1:8080/"}}) {
        SCOPED_TRACE(c.store);
        startup_test::StartUpRig rig;
        rig.Launch("CrashScene");
        // Stored after Launch but before the first frame, at the end of which the scene opens.
        rig.prefs().SetString("store", c.store);
        rig.Step();
        engine::Button* button = rig.ButtonNamed("LatestButton");
        ASSERT_NE(button, nullptr);
        // A store the app does not know, like "somewhere", still opens a page.
        button->onClick.Invoke();
        EXPECT_EQ(rig.openedLinks, std::vector<std::string>{c.page});
    }
}

}  // namespace
