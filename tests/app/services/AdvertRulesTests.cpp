// The advert rules on the main scene with its house adverts, through drive mode and through
// the root's operations: interstitials at every N-th opening, before a reset and after play,
// and the rewarded flow that unlocks a design half a second after the advert.
#include "app/base/SequinNotifications.h"
#include "app/services/InterstitialAd.h"
#include "app/services/RewardedVideoAd.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/services/AdvertRig.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using advert_test::AdvertRig;

namespace {

// Free in the shipped economy and on the first home rows.
constexpr const char* kFree = "colors_blue_red";
// Locked behind one advert, and behind two.
constexpr const char* kOneAdvert = "colors_bubblegum";
constexpr const char* kTwoAdverts = "trend_kitty_party";

// Gives each test a freshly started scene. The text rasterizer is installed once for the whole
// suite, before the first scene is built.
class AdvertRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.StartUp(); }

    // Opens a design straight through the shell, so it needs no card on the visible part of home.
    void Open(const std::string& id) {
        rig.ui().OpenGame(rig.Design(id));
        rig.Settle();
    }
    // The counter lives in the preferences. It starts at 1, not 0, and goes back to 1 when an
    // interstitial is shown.
    int OpeningCount() { return rig.prefs().GetInt("interstitial_in_offset"); }

    AdvertRig rig;
};

}  // namespace

// With an in-offset of 3 the counter goes from 1 to 2 and then 3; the third opening finds it at
// the limit, shows the advert and puts it back to 1.
TEST_F(AdvertRules, TheThirdOpeningOfAnUnlockedDesignShowsTheOneInterstitial) {
    rig.Arm(3, 0, false);
    rig.Loaded();
    ASSERT_EQ(OpeningCount(), 1);
    std::vector<bool> shown;
    std::vector<int> counts;
    for (int opening = 0; opening < 3; ++opening) {
        rig.OpenFromHome(kFree);
        shown.push_back(rig.AdvertShowing());
        counts.push_back(OpeningCount());
        // An advert has to be closed before the test can go on to play and leave it again.
        if (rig.AdvertShowing()) rig.CloseAdvert();
        rig.Settle();
        EXPECT_TRUE(rig.Playing());
        rig.LeavePlay();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 1}));
}

TEST_F(AdvertRules, ALockedDesignsOpeningIsNotCounted) {
    rig.Arm(3, 0, false);
    rig.Loaded();
    const std::string locked = rig.LockedCardOnScreen();
    ASSERT_FALSE(locked.empty());
    rig.OpenFromHome(locked);
    EXPECT_TRUE(rig.DialogShown());
    // The counter still has its starting value, so the dialog of a locked design uses up no
    // opening.
    EXPECT_EQ(OpeningCount(), 1);
}

// One scene per case, each gone before the next.
TEST(AdvertRuleCases, OpeningsShowAnInterstitialAtEveryInOffsetThOne) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    struct Case {
        int inOffset;
        int openings;
        int shows;
        int countAfter;
    };
    // Seven openings at an in-offset of 3 show adverts at the third and sixth, and the seventh
    // moves the counter from 1 to 2. At 1 every opening shows one. Zero and negative offsets
    // switch the rule off, and the counter then stays at 1.
    for (const Case& c : {Case{3, 3, 1, 1}, Case{3, 7, 2, 2}, Case{1, 3, 3, 1}, Case{2, 5, 2, 2}, Case{0, 5, 0, 1},
                          Case{-1, 4, 0, 1}}) {
        SCOPED_TRACE("in-offset " + std::to_string(c.inOffset) + ", openings " + std::to_string(c.openings));
        AdvertRig fresh;
        fresh.StartUp();
        // The refresh rule is on only with a positive offset, so for 0 and -1 every interstitial
        // rule is off.
        fresh.Arm(c.inOffset, 0, c.inOffset > 0);
        fresh.Loaded();
        int shows = 0;
        for (int i = 0; i < c.openings; ++i) {
            fresh.root().checkIfInterstitialInShouldShow();
            if (!fresh.AdvertShowing()) continue;
            ++shows;
            fresh.CloseAdvert();
            // Gives the next interstitial time to load, so that a missing advert at the next
            // opening comes from the count.
            fresh.Loaded();
        }
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(fresh.prefs().GetInt("interstitial_in_offset"), c.countAfter);
    }
}

TEST_F(AdvertRules, WithEveryInterstitialRuleOffNoneIsEverRequested) {
    rig.Arm(0, 0, false);
    rig.Loaded();
    EXPECT_FALSE(rig.adverts().didRequestInterstitial);
    EXPECT_EQ(rig.adverts().interstitial, nullptr);
    // Every trigger is tried in turn: openings, a reset, a return after 12 seconds of play and a
    // direct call to show. Since nothing was requested, none of them may bring up an advert.
    for (int i = 0; i < 4; ++i) rig.root().checkIfInterstitialInShouldShow();
    Open(kFree);
    rig.Run(R"({"cmd":"notify","name":"Sequin.Reset"})");
    rig.Seconds(12);
    rig.LeavePlay();
    rig.root().showInterstitialAd();
    EXPECT_FALSE(rig.AdvertShowing());
    EXPECT_EQ(OpeningCount(), 1);
}

// One scene per case, each gone before the next.
TEST(AdvertRuleCases, AnyOneInterstitialRuleRequestsTheInterstitialOnce) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    // Each tuple switches on exactly one of the three rules, to show that one is enough for a
    // request.
    for (const auto& [inOffset, outTimer, adsOnRefresh] : {std::tuple{3, 0, false}, std::tuple{0, 10, false}, std::tuple{0, 0, true}}) {
        AdvertRig fresh;
        fresh.StartUp();
        fresh.Arm(inOffset, outTimer, adsOnRefresh);
        const InterstitialAd* first = fresh.adverts().interstitial.get();
        EXPECT_NE(first, nullptr);
        // Runs the check again as a later settings update would. The pointer must stay the same,
        // because a new object would mean a second request.
        fresh.root().checkInterstitialAdFromRemoteSettings();
        EXPECT_EQ(fresh.adverts().interstitial.get(), first) << "asked again at a later update";
    }
}

// One scene per case, each gone before the next.
TEST(AdvertRuleCases, ResetShowsAnInterstitialFirstOnlyWhenAdsOnRefreshIsOn) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    for (const bool adsOnRefresh : {true, false}) {
        AdvertRig fresh;
        fresh.StartUp();
        // The in-offset of 3 makes sure an interstitial is requested and loaded in both cases, so
        // the refresh flag alone decides. The single opening that follows stays below the limit
        // and shows none itself.
        fresh.Arm(3, 0, adsOnRefresh);
        fresh.Loaded();
        fresh.ui().OpenGame(fresh.Design(kFree));
        fresh.Settle();
        fresh.Run(R"({"cmd":"notify","name":"Sequin.Reset"})");
        EXPECT_EQ(fresh.AdvertShowing(), adsOnRefresh);
    }
}

TEST_F(AdvertRules, WithoutARewardedTypeWatchShowsAnInterstitialWhoseClosingUnlocksHalfASecondLater) {
    rig.Arm(0, 0, false);
    rig.Loaded();
    // Arm left the rewarded type out of the settings, and the interstitial is what the adverts
    // fall back to.
    EXPECT_EQ(rig.adverts().rewardedTypeInUse(), "interstitial");
    Open(kOneAdvert);
    ASSERT_TRUE(rig.DialogShown());
    rig.Click("OKButton");
    EXPECT_TRUE(rig.AdvertShowing());
    rig.CloseAdvert();
    EXPECT_FALSE(rig.AdvertShowing());
    // The two waits enclose the half second: at 0.4 seconds after the close the dialog is still
    // up, and at 0.6 the design has opened.
    rig.Seconds(0.4);
    EXPECT_TRUE(rig.DialogShown());
    EXPECT_FALSE(rig.Playing());
    rig.Seconds(0.2);
    EXPECT_TRUE(rig.Playing());
    EXPECT_EQ(rig.Record(kOneAdvert).currentAction, 1);
    EXPECT_EQ(PriceManager::instance->GetElementState(kOneAdvert), ElementState::Unlocked);
    rig.Settle();
    EXPECT_FALSE(rig.DialogShown());
    // A new interstitial stands in for the next reward.
    rig.Loaded();
    // An interstitial serves for one showing, so the next reward depends on a new one having been
    // requested and loaded.
    EXPECT_TRUE(rig.adverts().interstitialRewardBasedVideo->IsLoaded());
}

TEST_F(AdvertRules, AnAdvertLockedDesignCountsOneAdvertPerCompletedAdvert) {
    rig.Arm(0, 0, false);
    for (int watched = 1; watched <= 2; ++watched) {
        // Waiting at the start of each round covers both the first load and the reload after the
        // previous round's advert.
        rig.Loaded();
        Open(kTwoAdverts);
        ASSERT_TRUE(rig.DialogShown());
        rig.Click("OKButton");
        rig.CloseAdvert();
        rig.Seconds(0.6);
        // Each completed advert lets the player in, even after the first of two, but the next
        // opening asks again until the count is full.
        EXPECT_TRUE(rig.Playing());
        EXPECT_EQ(rig.Record(kTwoAdverts).currentAction, watched);
        rig.LeavePlay();
    }
    // With both adverts counted, the third opening goes straight to play without the dialog.
    Open(kTwoAdverts);
    EXPECT_FALSE(rig.DialogShown());
    EXPECT_TRUE(rig.Playing());
}

TEST_F(AdvertRules, ARewardedVideoPaysOutWhenWatchedToItsEndAndUnlocksHalfASecondLater) {
    rig.Arm(0, 0, false, "rewarded");
    rig.Loaded();
    Open(kOneAdvert);
    rig.Click("OKButton");
    ASSERT_TRUE(rig.AdvertShowing());
    // The payout falls between the two waits: at 4.5 seconds the hint still asks to watch on, and
    // at about 5.1 it reports the reward.
    rig.Seconds(4.5);
    EXPECT_EQ(rig.Query("AdvertHint")["text"], "Watch to the end to unlock");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.Query("AdvertHint")["text"], "Reward earned!");
    // Paid out while it still shows: the unlock runs half a second after the payout.
    EXPECT_FALSE(rig.Playing());
    // The unlock follows the payout and not the close, so play starts while the advert is still
    // up.
    rig.Seconds(0.6);
    EXPECT_TRUE(rig.Playing());
    EXPECT_EQ(rig.Record(kOneAdvert).currentAction, 1);
    rig.Click("AdvertCloseButton");
    EXPECT_FALSE(rig.AdvertShowing());
    rig.Loaded();
    EXPECT_TRUE(rig.adverts().rewardBasedVideo->IsLoaded());
}

TEST_F(AdvertRules, ARewardedVideoThatNeverPaysOutLeavesTheDialogOpenAndItsCloseButtonLeavesPlay) {
    rig.Arm(0, 0, false, "rewarded");
    rig.Loaded();
    Open(kOneAdvert);
    rig.Click("OKButton");
    // Two seconds is well short of the payout, so this close earns nothing.
    rig.Seconds(2);
    rig.Click("AdvertCloseButton");
    // Waits longer than the half-second unlock delay, so that a wrongly scheduled unlock would
    // have run by now.
    rig.Seconds(1);
    EXPECT_TRUE(rig.DialogShown());
    EXPECT_FALSE(rig.Playing());
    EXPECT_EQ(rig.Record(kOneAdvert).currentAction, 0);
    // This is the dialog's own button, not the advert's: declining leaves the design and returns
    // to home.
    rig.Click("CloseButton");
    rig.Settle();
    EXPECT_FALSE(rig.DialogShown());
    EXPECT_FALSE(rig.Active("InGamePanel"));
    EXPECT_TRUE(rig.Active("HomePanel"));
}

// One scene per case, each gone before the next.
TEST(AdvertRuleCases, TheRewardedFormatStaysTheOneOfTheFirstRequest) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    // Both orders are tried, so the result cannot come from a preference for one format.
    for (const auto& [first, later] : {std::pair{"interstitial", "rewarded"}, std::pair{"rewarded", "interstitial"}}) {
        SCOPED_TRACE(std::string(first) + " then " + later);
        AdvertRig fresh;
        fresh.StartUp();
        fresh.Arm(0, 0, false, first);
        // A later update names the other format.
        fresh.Arm(0, 0, false, later);
        // The root does take up the later value; it is the adverts that hold on to the format they
        // first requested.
        EXPECT_EQ(fresh.root().rewardedVideoType, later);
        fresh.Loaded();
        EXPECT_EQ(fresh.adverts().rewardedTypeInUse(), first);
        EXPECT_TRUE(fresh.root().showRewardedAd());
        EXPECT_TRUE(fresh.AdvertShowing());
    }
}

TEST_F(AdvertRules, BeforeRemoteSettingsNoAdvertIsRequestedAndWatchSaysNoneIsReady) {
    // No settings have been armed, so the server answers their path with 404. The wait gives any
    // mistaken request time to appear.
    rig.Seconds(3);
    EXPECT_EQ(rig.adverts().interstitial, nullptr);
    EXPECT_EQ(rig.adverts().interstitialRewardBasedVideo, nullptr);
    EXPECT_EQ(rig.adverts().rewardBasedVideo, nullptr);
    EXPECT_EQ(rig.adverts().bannerView, nullptr);
    Open(kOneAdvert);
    ASSERT_TRUE(rig.DialogShown());
    rig.Click("OKButton");
    EXPECT_FALSE(rig.AdvertShowing());
    EXPECT_TRUE(rig.DialogShown());
    EXPECT_EQ(rig.DialogBodyKey(), "No video ready");
    EXPECT_FALSE(rig.Playing());
}

TEST(AdvertRuleCases, ReturningFromPlayShowsAnInterstitialAfterAtLeastTheOutTimer) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    // The out timer is 10 seconds, so 11 seconds of play earn an interstitial on the way home and
    // 5 do not.
    for (const auto& [played, shown] : {std::pair{11.0, true}, std::pair{5.0, false}}) {
        SCOPED_TRACE("played " + std::to_string(played) + " s");
        AdvertRig fresh;
        fresh.StartUp();
        fresh.Arm(0, 10, false);
        fresh.ui().OpenGame(fresh.Design(kFree));
        fresh.Settle();
        fresh.Seconds(played);
        fresh.LeavePlay();
        EXPECT_EQ(fresh.AdvertShowing(), shown);
        EXPECT_TRUE(fresh.Active("HomePanel"));
    }
}

TEST_F(AdvertRules, ClosingAnInterstitialRestartsThePlayingTimeSoTheReturnRuleDoesNotFireAgain) {
    // Both the refresh rule and the 10-second return rule are on, so one session could set off
    // each of them.
    rig.Arm(0, 10, true);
    rig.Loaded();
    Open(kFree);
    // Without the restart, these 11 seconds would already satisfy the return rule when play is
    // left.
    rig.Seconds(11);
    rig.Run(R"({"cmd":"notify","name":"Sequin.Reset"})");
    ASSERT_TRUE(rig.AdvertShowing());
    rig.CloseAdvert();
    EXPECT_LT(rig.ui()._inGameTime, 1.0f);
    // A new interstitial is given time to load first, so its absence on the return is due to the
    // playing time and not to an empty slot.
    rig.Loaded();
    rig.LeavePlay();
    EXPECT_FALSE(rig.AdvertShowing());
}
