// When the shell asks for a rating: after more than the configured 30 s of playing one design,
// once a day and twice at most, only when the connectivity probe (a real server on loopback)
// answers; and once, a few seconds after a design was created, while it is played.
#include "app/economy/PriceManager.h"
#include "app/ui/misc/RatingPanel.h"
#include "engine/ui/Button.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/ui/shell/ShellRig.h"
#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using shell_test::ShellOptions;
using shell_test::ShellRig;
using testing_support::ScriptableServer;

namespace {

class RatingPrompt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }

    void Start(const std::string& probeUrl, std::function<void(engine::PlayerPrefs&)> stored = {}) {
        ShellOptions options;
        options.overrides.push_back("server.probeUrl=" + probeUrl);
        options.stored = std::move(stored);
        rig = std::make_unique<ShellRig>(options);
        rig->StartUp();
    }
    engine::PlayerPrefs& prefs() { return rig->world().services().prefs(); }
    void Play(const std::string& id, double seconds) {
        rig->ui().OpenGame(rig->Design(id));
        rig->Settle();
        rig->tw.StepSeconds(seconds);
    }
    // Frames with a little real time, so that a probe on loopback can answer.
    bool PanelOpens() {
        for (int frame = 0; frame < 600; ++frame) {
            if (Shown()) return true;
            rig->tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool Shown() { return rig->world().Find("RatePanel")->activeSelf(); }
    void Leave() {
        ASSERT_TRUE(rig->header()._back2->Press());
        rig->Settle();
    }
    static std::string Day() { return PriceManager::LocalShortDate(ShellRig::Today()); }

    ScriptableServer probe;
    std::unique_ptr<ShellRig> rig;
};

}  // namespace

TEST_F(RatingPrompt, TheFirstPromptComesAfterMoreThanThirtySecondsOfOneDesignAndNotAgainThatDay) {
    Start(probe.baseUrl());
    Play("colors_blue_red", 29);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(prefs().GetInt("Rate", 0), 0);
    EXPECT_EQ(probe.requests().size(), 0u);

    rig->tw.StepSeconds(1.5);
    ASSERT_TRUE(PanelOpens());
    EXPECT_EQ(prefs().GetInt("Rate", 0), 1);
    EXPECT_EQ(prefs().GetString("Date"), Day());
    EXPECT_EQ(prefs().GetInt("OpenedRating", 0), 1);
    EXPECT_EQ(probe.requests().size(), 1u);

    rig->ui()._ratingPanel->Close();
    Leave();
    Play("colors_sunny", 40);
    EXPECT_FALSE(Shown()) << "not twice on one day";
    EXPECT_EQ(probe.requests().size(), 1u);
    EXPECT_EQ(prefs().GetInt("Rate", 0), 1);
}

TEST_F(RatingPrompt, TheSecondPromptComesOnALaterDayAndIsTheLast) {
    Start(probe.baseUrl(), [](engine::PlayerPrefs& p) {
        p.SetInt("Rate", 1);
        p.SetString("Date", "1/1/2026");
    });
    Play("colors_blue_red", 31);
    ASSERT_TRUE(PanelOpens());
    EXPECT_EQ(prefs().GetInt("Rate", 0), 2);
    EXPECT_EQ(prefs().GetString("Date"), "1/1/2026");
    rig->ui()._ratingPanel->Close();
    Leave();
    Play("colors_sunny", 40);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(probe.requests().size(), 1u);
}

// Offline the prompt is skipped, but it counts as shown: the next follows the usual rule.
TEST_F(RatingPrompt, WithoutConnectivityThePromptIsSkippedButCounted) {
    Start(ScriptableServer::RefusingUrl());
    Play("colors_blue_red", 31);
    EXPECT_FALSE(PanelOpens());
    EXPECT_EQ(prefs().GetInt("Rate", 0), 1);
    EXPECT_EQ(prefs().GetString("Date"), Day());
    EXPECT_FALSE(prefs().HasKey("OpenedRating"));
}

TEST_F(RatingPrompt, APromptFollowsTheFirstCreatedDesignOnlyWhilePlaying) {
    Start(ScriptableServer::RefusingUrl());
    // Not playing when the wait ends: nothing.
    rig->ui().OpenRateUsAfterCreating();
    rig->tw.StepSeconds(6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(prefs().HasKey("RateUsCreate"));

    rig->ui().OpenGame(rig->Design("colors_blue_red"));
    rig->Settle();
    rig->ui().OpenRateUsAfterCreating();
    rig->tw.StepSeconds(5);
    EXPECT_FALSE(Shown()) << "51 waits of 0.1 s";
    rig->tw.StepSeconds(1.5);
    EXPECT_TRUE(Shown()) << "no connectivity check here";
    EXPECT_EQ(prefs().GetInt("RateUsCreate", 0), 1);

    rig->ui()._ratingPanel->Close();
    rig->Settle();
    rig->ui().OpenRateUsAfterCreating();
    rig->tw.StepSeconds(6);
    EXPECT_FALSE(Shown()) << "once";
}
