// Adverts that fail to load are asked for again, after a delay that doubles up to a limit and
// starts over once one loads; until then Watch says that no video is ready.
#include "app/services/SequinAdverts.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/services/AdvertRig.h"
#include "tests/app/services/ScriptedAdverts.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using advert_test::AdvertRig;
using advert_test::ScriptedAdverts;

namespace {

// The gaps between consecutive loads, rounded to a tenth of a second.
std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round((times[i] - times[i - 1]) * 10) / 10);
    return gaps;
}

class AdvertRetry : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override {
        rig.StartUp();
        rig.adverts().UseService(&service);
    }

    AdvertRig rig;
    ScriptedAdverts service{rig.world()};
};

// A root on its own, without a scene around it: the retries need nothing else.
struct BareRoot {
    BareRoot() : root(tw.world().CreateObject("SequinApp").AddComponent<SequinApp>()) {
        root.adverts().UseService(&scripted);
        tw.Step();
    }
    testing_support::TestWorld tw;
    SequinApp& root;
    ScriptedAdverts scripted{tw.world()};
};

struct Kind {
    const char* name;
    const char* rewardedType;
    std::function<void(SequinApp&)> request;
};

}  // namespace

TEST(AdvertRetryDelay, EachKindFailingToLoadIsAskedAgainAfterTwoFourAndEightSeconds) {
    const std::vector<Kind> kinds{
        {"interstitial", "", [](SequinApp& root) { root.checkInterstitialAdFromRemoteSettings(); }},
        {"rewarded", "rewarded", [](SequinApp& root) { root.adverts().checkRewardedAdFromRemoteSettings(); }},
        {"banner", "", [](SequinApp& root) { root.requestBannerAd(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        BareRoot bare;
        bare.scripted.failuresLeft[kind.name] = 3;
        bare.root.remoteSettingsInterstitialInOffset = 3;
        bare.root.rewardedVideoType = kind.rewardedType;
        kind.request(bare.root);
        bare.tw.StepSeconds(30);
        EXPECT_EQ(Gaps(bare.scripted.loads[kind.name]), (std::vector<double>{2, 4, 8}));
    }
}

TEST_F(AdvertRetry, TheInterstitialUsedAsARewardIsAskedAgainToo) {
    service.failuresLeft["interstitial"] = 2;
    rig.root().rewardedVideoType = "interstitial";
    rig.adverts().checkRewardedAdFromRemoteSettings();
    rig.tw.StepSeconds(10);
    EXPECT_EQ(Gaps(service.loads["interstitial"]), (std::vector<double>{2, 4}));
    EXPECT_TRUE(rig.root().showRewardedAd());
}

TEST(AdvertRetryDelay, StopsGrowingAtItsLimit) {
    BareRoot bare;
    bare.scripted.failuresLeft["interstitial"] = 8;
    bare.root.remoteSettingsInterstitialInOffset = 3;
    bare.root.checkInterstitialAdFromRemoteSettings();
    bare.tw.StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 1);
    EXPECT_EQ(Gaps(bare.scripted.loads["interstitial"]), (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
}

TEST_F(AdvertRetry, AFillStartsTheDelayOver) {
    rig.root().rewardedVideoType = "rewarded";
    service.failuresLeft["rewarded"] = 2;
    rig.adverts().checkRewardedAdFromRemoteSettings();
    rig.tw.StepSeconds(7);
    ASSERT_EQ(service.loads["rewarded"].size(), 3u);
    EXPECT_DOUBLE_EQ(rig.adverts().rewardedRetrySeconds(), 0);
    // The next load (after a close) fails once more: it is asked again after the first delay.
    service.failuresLeft["rewarded"] = 1;
    service.RewardedVideo().OnAdClosed.Invoke();
    EXPECT_DOUBLE_EQ(rig.adverts().rewardedRetrySeconds(), SequinAdverts::kFirstRetrySeconds);
    rig.tw.StepSeconds(3);
    const auto& times = service.loads["rewarded"];
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NEAR(times[4] - times[3], 2, 0.05);
}

TEST_F(AdvertRetry, WatchWhileNothingHasLoadedYetSaysSoAndWorksOnceItHas) {
    service.failuresLeft["interstitial"] = 1;
    rig.root().rewardedVideoType = "interstitial";
    rig.adverts().checkRewardedAdFromRemoteSettings();
    rig.ui().OpenGame(rig.Design("colors_bubblegum"));
    rig.Settle();
    ASSERT_TRUE(rig.DialogShown());
    // The first load failed and the second is still waiting.
    EXPECT_FALSE(rig.root().showRewardedAd());
    rig.Click("OKButton");
    EXPECT_EQ(rig.DialogBodyKey(), "No video ready");
    EXPECT_TRUE(rig.DialogShown());
    rig.tw.StepSeconds(2.1);
    EXPECT_TRUE(rig.root().showRewardedAd());
}
