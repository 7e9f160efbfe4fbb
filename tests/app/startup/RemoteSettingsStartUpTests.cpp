// The remote settings in the start-up: asked once the launch is not blocked, a locked version
// sent to the blocked scene when they arrive (and never before), the advert rules read by the
// store's prefix, bad answers leaving the start as it was.
#include "app/net/RemoteSettings.h"
#include "tests/app/startup/StartUpRig.h"

#include <gtest/gtest.h>

namespace {

using startup_test::kRemoteSettings;
using Reply = testing_support::ScriptableServer::Reply;

// Checks what the answer to the remote settings request does to a running start. The rig's server
// serves `remoteSettings` as the answer, or a scripted reply where a test needs it held or
// malformed. The answer arrives some frames after the launch, so tests step until its effect shows
// or check Completed(). A lock moves the app to the blocked scene, while the advert rules end up
// as fields of the app.
TEST(RemoteSettingsStartUp, ALockedVersionOpensTheBlockedScene) {
    startup_test::StartUpRig rig;
    rig.remoteSettings = R"({"googleplay_version_is_locked_4.2.1":true})";
    rig.Launch();
    // The lock works only when the answer is in, so frames are run until the scene changes, at
    // most 60. If it never does, the check below fails.
    for (int i = 0; i < 60 && rig.world().sceneName() != "CrashScene"; ++i) rig.Step();
    EXPECT_EQ(rig.world().sceneName(), "CrashScene");
    EXPECT_NE(rig.world().Find("LatestButton"), nullptr);
    EXPECT_EQ(rig.server.CountFor(kRemoteSettings), 1u);
    // The lock is the server's to lift: nothing of it is stored.
    EXPECT_FALSE(rig.prefs().HasKey("block_forever_4.2.1"));
}

TEST(RemoteSettingsStartUp, TheLockOfAnotherVersionOrStoreLeavesThisOneRunning) {
    // The lock's key holds both the store and the version, and each of the first two cases gets
    // one of them wrong. The last two have the right key, but only a JSON true locks: false and
    // the string "true" do not.
    for (const char* settings : {R"({"googleplay_version_is_locked_4.2.0":true})",
                                 R"({"amazon_version_is_locked_4.2.1":true})",
                                 R"({"googleplay_version_is_locked_4.2.1":false})",
                                 R"({"googleplay_version_is_locked_4.2.1":"true"})"}) {
        SCOPED_TRACE(settings);
        startup_test::StartUpRig rig;
        rig.remoteSettings = settings;
        rig.Launch();
        ASSERT_TRUE(rig.UntilStartedUp());
        rig.Step(10);
        EXPECT_EQ(rig.world().sceneName(), "SequinScene");
        // Shows that the settings did arrive; otherwise the app would be running merely because no
        // answer had come.
        EXPECT_TRUE(rig.main.app->remoteSettings().Completed());
    }
}

TEST(RemoteSettingsStartUp, BeforeTheSettingsArriveNoVersionIsLocked) {
    startup_test::StartUpRig rig;
    // The third field, true, has the server hold this reply until Release. The rig does not wait
    // for held replies, so frames go on meanwhile.
    rig.server.Script(kRemoteSettings,
                      {200, R"({"googleplay_version_is_locked_4.2.1":true})", true, "application/json"});
    rig.Launch();
    // Home comes up while the settings are held.
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(30);
    EXPECT_EQ(rig.world().sceneName(), "SequinScene");
    EXPECT_FALSE(rig.main.app->remoteSettings().Completed());
    // The lock now arrives with home already up, and still moves the app to the blocked scene.
    rig.server.Release();
    for (int i = 0; i < 60 && rig.world().sceneName() != "CrashScene"; ++i) rig.Step();
    EXPECT_EQ(rig.world().sceneName(), "CrashScene");
}

TEST(RemoteSettingsStartUp, ABlockedLaunchAsksForNoSettings) {
    startup_test::StartUpRig rig;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    // The block is stored by hand after one complete start, which has made its single request. The
    // count staying at 1 therefore shows that the blocked launch made none.
    rig.prefs().SetInt("block_forever_4.2.1", 1);
    rig.Launch();
    rig.Step(10);
    ASSERT_EQ(rig.world().sceneName(), "CrashScene");
    // Only the first launch asked.
    EXPECT_EQ(rig.server.CountFor(kRemoteSettings), 1u);
}

TEST(RemoteSettingsStartUp, TheAdvertRulesAreReadUnderTheStoresPrefix) {
    startup_test::StartUpRig rig;
    // Both stores set the offset, to 7 and 1; with amazon as the source the 7 must win. The timer
    // of 0 must be kept as a value and not replaced by the default of 10.
    rig.remoteSettings = R"({"amazon_interstitial_in_offset":7,"amazon_interstitial_out_timer":0,)"
                         R"("amazon_has_ads_on_refresh_slime":false,"googleplay_interstitial_in_offset":1})";
    rig.Launch("SequinScene", {"app.storeSource=amazon"});
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(5);
    ASSERT_TRUE(rig.main.app->remoteSettings().Completed());
    EXPECT_EQ(rig.main.app->remoteSettingsInterstitialInOffset, 7);
    EXPECT_EQ(rig.main.app->remoteSettingsInterstitialOutTimer, 0);
    EXPECT_FALSE(rig.main.app->remoteSettingsHasAdsOnRefreshSlime);
}

TEST(RemoteSettingsStartUp, MissingOrBadSettingsGiveTheDefaultRulesOnceAnswered) {
    startup_test::StartUpRig rig;
    // One value of the wrong type and the others missing: "five" gives the default 3 and a log
    // line, the missing ones give 10 and true.
    rig.remoteSettings = R"({"googleplay_interstitial_in_offset":"five"})";
    // Created before the launch so that it catches what is logged while the settings are read.
    testing_support::LogCapture log;
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(5);
    EXPECT_EQ(rig.main.app->remoteSettingsInterstitialInOffset, 3);
    EXPECT_EQ(rig.main.app->remoteSettingsInterstitialOutTimer, 10);
    EXPECT_TRUE(rig.main.app->remoteSettingsHasAdsOnRefreshSlime);
    EXPECT_TRUE(log.Contains("\"googleplay_interstitial_in_offset\" is not a whole number"));
}

TEST(RemoteSettingsStartUp, AnAnswerThatIsNotJsonLeavesTheRulesOffAndHomeUp) {
    startup_test::StartUpRig rig;
    // The status is 200, so it is the body that makes this answer unusable.
    rig.server.Script(kRemoteSettings, {200, "<html>maintenance</html>"});
    rig.Launch();
    ASSERT_TRUE(rig.UntilStartedUp());
    rig.Step(10);
    EXPECT_EQ(rig.world().sceneName(), "SequinScene");
    EXPECT_FALSE(rig.main.app->remoteSettings().Completed());
    // Without a completed update the rules keep their initial values: no advert is shown.
    EXPECT_EQ(rig.main.app->remoteSettingsInterstitialInOffset, 0);
    // The default for this rule is true, so false shows that not even the defaults were applied.
    EXPECT_FALSE(rig.main.app->remoteSettingsHasAdsOnRefreshSlime);
}

}  // namespace
