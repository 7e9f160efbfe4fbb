// From the main scene's creation to home: the launch counted, the first version recorded, the
// device registered (waited for), saved statistics posted and cleared only when delivered.
#include "app/records/JsonForm.h"
#include "app/records/StatsHolder.h"
#include "app/i18n/LocalizationManager.h"
#include "app/ui/misc/BottomSize.h"
#include "engine/core/Log.h"
#include "tests/app/startup/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

using startup_test::kRegistration;
using startup_test::kStats;
using Reply = testing_support::ScriptableServer::Reply;

// Starts the app in a StartUpRig against a scripted server and checks what each start leaves in
// the preferences and which requests it sent. A rig keeps its preferences and its server between
// Launch calls, so a second Launch plays a later start of the same device. The usual path is to
// script an answer, launch, step frames with UntilStartedUp, then read preferences and request
// counts. An answer has to be scripted before the launch that asks for it. The expected open count
// sits under a key made of the date and the version, which ties it to both.
const std::string kCountKey = "open_count_2026/06/14_4.2.1";

// Builds the text with the same JsonForm::Write and StatsHolder the app's records use, holding a
// single entry; only the identifier and the seconds vary between tests.
std::string SavedStats(const std::string& identifier, int seconds) {
    return JsonForm::Write(StatsHolder{{{identifier, 1, seconds, ""}}});
}

TEST(StartUpSequence, FirstStartEverCountsRecordsTheVersionAndWaitsForTheRegistration) {
    startup_test::StartUpRig rig;
    // The registration answer is held: home must not come up before it.
    rig.server.Script(kRegistration, {200, net_tests::Sealed(startup_test::kOk), true});
    rig.Launch();
    ASSERT_TRUE(rig.UntilHeld(1)) << "no registration was sent";
    // Thirty frames pass with the answer still held. A start-up that sent the registration without
    // waiting for it would have brought home up by now.
    rig.Step(30);
    EXPECT_FALSE(rig.main.app->startedUp());
    EXPECT_TRUE(rig.Active("LoadingPanel"));
    rig.server.Release();
    ASSERT_TRUE(rig.UntilStartedUp());

    EXPECT_EQ(rig.prefs().GetInt(kCountKey), 1);
    EXPECT_EQ(rig.prefs().GetString("firstDownloadedVersion"), "4.2.1");
    EXPECT_EQ(rig.prefs().GetInt("Init"), 1);
    EXPECT_EQ(rig.prefs().GetString("store"), "googleplay");
    EXPECT_EQ(rig.prefs().GetInt("interstitial_in_offset"), 1);
    // Waiting through those frames must not make the app send the registration a second time.
    EXPECT_EQ(rig.server.CountFor(kRegistration), 1u);
    auto* strip = rig.world().Find("AdContainer")->GetComponent<BottomSize>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->targetSize, 0.0f);
    EXPECT_EQ(rig.main.app->_offsetSize, strip);
}

TEST(StartUpSequence, LaterStartsCountOnAndKeepTheFirstVersion) {
    startup_test::StartUpRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    // The versions run 4.2.1, 4.3.0, 4.2.1. Each has its own count key, so the first ends at 2 and
    // the other at 1, while the first version recorded must not follow the change.
    rig.version = "4.3.0";
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.version = "4.2.1";
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.prefs().GetInt(kCountKey), 2);
    EXPECT_EQ(rig.prefs().GetInt("open_count_2026/06/14_4.3.0"), 1);
    EXPECT_EQ(rig.prefs().GetString("firstDownloadedVersion"), "4.2.1");
    // Registered on the first start only.
    EXPECT_EQ(rig.server.CountFor(kRegistration), 1u);
}

TEST(StartUpSequence, ARegisteredDevicePostsItsSavedStatisticsAndClearsThem) {
    startup_test::StartUpRig rig;
    // This launch only registers the device, so that the next one takes the path of a registered
    // device.
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    // Stored between two launches, because a start reads the statistics that an earlier run left
    // behind.
    rig.prefs().SetString("Stats", SavedStats("fruits-Apple", 12));
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(10);
    EXPECT_EQ(rig.server.CountFor(kRegistration), 1u);
    ASSERT_EQ(rig.server.CountFor(kStats), 1u);
    // The fallback "missing" tells an absent key from an empty value: the key must still be there,
    // holding an empty string.
    EXPECT_EQ(rig.prefs().GetString("Stats", "missing"), "");
}

TEST(StartUpSequence, StatisticsSavedWhileTheUploadRunsOutliveItsAnswer) {
    startup_test::StartUpRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.prefs().SetString("Stats", SavedStats("fruits-Apple", 12));
    // The first launch is over, so the held answer meets the upload of the second one.
    rig.server.Script(kStats, {200, net_tests::Sealed(startup_test::kOk), true});
    rig.Launch();
    ASSERT_TRUE(rig.UntilHeld(1));
    // A pause before the answer saves this run's statistics over the sent ones.
    const std::string newer = SavedStats("fruits-Apple", 40);
    // The upload under way carries 12 seconds and the preference now holds 40. Clearing it on the
    // answer without comparing would lose the 40, which were never sent.
    rig.prefs().SetString("Stats", newer);
    rig.server.Release();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(10);
    EXPECT_EQ(rig.prefs().GetString("Stats"), newer);
}

TEST(StartUpSequence, SavedStatisticsThatSendNothing) {
    struct Case {
        const char* name;
        std::string stats;
    };
    // The three texts fail at different stages: the first reads well but has no entries, the
    // second is not JSON, and the third is JSON whose holder is a string instead of a list.
    for (const Case& c : {Case{"an empty list", JsonForm::Write(StatsHolder{})}, Case{"unreadable text", "{not json"},
                          Case{"wrong types", R"({"holder":"many"})"}}) {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts with no requests counted and no preferences left by the
        // case before.
        startup_test::StartUpRig rig;
        rig.Launch();
        ASSERT_TRUE(rig.UntilStartedUp());
        rig.prefs().SetString("Stats", c.stats);
        rig.Launch();
        ASSERT_TRUE(rig.UntilStartedUp());
        rig.Step(10);
        EXPECT_EQ(rig.server.CountFor(kStats), 0u);
        EXPECT_EQ(rig.prefs().GetString("Stats"), c.stats);  // kept as it was
    }
}

TEST(StartUpSequence, AServerThatRefusesTheRegistrationStillLetsHomeUp) {
    startup_test::StartUpRig rig;
    // The address is set before Launch, so the registration already meets the refusal.
    rig.serverUrl = testing_support::ScriptableServer::RefusingUrl();
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_TRUE(rig.Active("HomePanel"));
    // Home came up, but the device must not be marked as registered, or a later start would not
    // try again.
    EXPECT_EQ(rig.prefs().GetInt("Init"), 0);
}

TEST(StartUpSequence, AServerThatNeverAnswersHoldsHomeBackOnlyForTheTimeLimit) {
    startup_test::StartUpRig rig;
    rig.server.Script(kRegistration, {200, net_tests::Sealed(startup_test::kOk), true});
    rig.Launch();
    // The request driver's limit is 4 s of frame time: 240 frames, and a few for the rest.
    ASSERT_TRUE(rig.UntilStartedUp(400));
    EXPECT_TRUE(rig.Active("HomePanel"));
    EXPECT_EQ(rig.prefs().GetInt("Init"), 0);
    // The answer held since the launch is let go before the rig is torn down.
    rig.server.Release();
}

TEST(StartUpSequence, AReleaseBuildSwitchesOffTheDebugSwitchADebugBuildLeft) {
    startup_test::StartUpRig rig;
    rig.Launch("SequinScene", {"app.isDebug=true"});
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.prefs().GetInt("is_debug"), 1);
    // The second launch passes no debug option but finds the 1 stored by the first, and has to
    // overwrite it.
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    EXPECT_EQ(rig.prefs().GetInt("is_debug"), 0);
    // The switch in Log is static and not part of the rig, so the stored 0 alone would not prove
    // that traces are off.
    EXPECT_FALSE(engine::Log::DebugEnabled());
}

TEST(StartUpSequence, ClearingThePreferencesMakesEveryStartTheFirst) {
    startup_test::StartUpRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.prefs().SetInt("block_forever_4.2.1", 1);
    rig.Launch("SequinScene", {"app.clearPreferences=true"});
    ASSERT_TRUE(rig.UntilStartedUp());
    // Without the clearing this second start would have counted 2.
    EXPECT_EQ(rig.prefs().GetInt(kCountKey), 1);
    EXPECT_FALSE(rig.prefs().HasKey("block_forever_4.2.1"));
    // The mark of the first registration went with the other preferences, so the device registers
    // once more.
    EXPECT_EQ(rig.server.CountFor(kRegistration), 2u);
}

}  // namespace

namespace {

TEST(StartUpSequence, TheCreationStepTakesTheSystemLanguageUntilOneIsStoredAndAsksForSixtyFrames) {
    startup_test::StartUpRig rig;
    rig.systemLanguage = "Arabic";
    rig.Launch();
    // Launch alone has not run the creation step yet: the rate is still the engine's default and
    // changes with the first frame.
    EXPECT_EQ(rig.world().targetFrameRate(), engine::World::kDefaultFrameRate);
    rig.Step();
    EXPECT_EQ(rig.world().targetFrameRate(), 60);
    EXPECT_EQ(rig.prefs().GetString("Language"), "Arabic");
    ASSERT_NE(rig.main.localization, nullptr);
    EXPECT_EQ(rig.main.localization->LoadedLanguage(), "Arabic");

    // The choice stored (the language chooser's) outlives a change of the system's.
    rig.prefs().SetString("Language", "French");
    // The system language changes along with the stored one, so the result shows which of the two
    // wins: French, not German.
    rig.systemLanguage = "German";
    rig.Launch();
    rig.Step();
    EXPECT_EQ(rig.prefs().GetString("Language"), "French");
}

}  // namespace
