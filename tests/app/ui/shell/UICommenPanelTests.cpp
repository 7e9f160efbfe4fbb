// Screen slides: positions along the way at several frame rates, the turn-off 0.01 s after the
// outgoing slide, the overlay and the shell buttons, forces during a slide, and the hooks.
#include "tests/app/ui/shell/PanelRig.h"

#include "engine/core/World.h"
#include "engine/ui/UiRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using panel_test::PanelRig;

namespace {

// Counts the hooks and remembers whether the panel was active when OnOpenPanel ran.
class ProbePanel final : public UICommenPanel {
public:
    int opened = 0, turnedOn = 0, turnedOff = 0;
    bool activeAtOpen = false;
    void OnOpenPanel() override {
        ++opened;
        activeAtOpen = gameObject().activeSelf();
    }
    void TurnOn() override { ++turnedOn; }
    void TurnOff() override {
        ++turnedOff;
        UICommenPanel::TurnOff();
    }
};

void UseStep(PanelRig& rig, double step) { rig.tw.world().SetClock(std::make_unique<engine::FixedStepClock>(step)); }

}  // namespace

// Opening settings from home (left): settings from −W to 0, home from 0 to +W, each position
// the elapsed frame time over 0.15 s, at any frame rate.
class SlideAtFrameRate : public ::testing::TestWithParam<double> {};

TEST_P(SlideAtFrameRate, MovesByFrameTimeAndTurnsTheOutgoingPanelOff) {
    const double step = GetParam();
    PanelRig rig;
    UseStep(rig, step);
    auto& home = rig.Screen<ProbePanel>("HomePanel", true);
    auto& settings = rig.Screen<ProbePanel>("SettingsPanel", false);
    const float w = rig.width();

    settings.OpenPanel(&home, true);
    // The first step is taken at once, with the last frame's duration.
    float elapsed = static_cast<float>(step);
    EXPECT_NEAR(PanelRig::Shift(settings), -w + w * elapsed / 0.15f, 1e-3f);
    EXPECT_NEAR(PanelRig::Shift(home), w * elapsed / 0.15f, 1e-3f);
    EXPECT_TRUE(settings.gameObject().activeSelf());

    // Middle: roughly half way.
    while (elapsed + static_cast<float>(step) <= 0.075f) {
        rig.tw.Step();
        elapsed += static_cast<float>(step);
    }
    EXPECT_NEAR(PanelRig::Shift(settings), -w + w * elapsed / 0.15f, 1e-2f);
    EXPECT_NEAR(PanelRig::Shift(home), w * elapsed / 0.15f, 1e-2f);
    EXPECT_EQ(settings.turnedOn, 0);

    // End: both at their targets once 0.15 s of frame time has passed.
    while (settings.isSliding()) {
        rig.tw.Step();
        elapsed += static_cast<float>(step);
    }
    EXPECT_LE(elapsed, 0.15f + 2 * static_cast<float>(step) + 1e-4f);
    EXPECT_FLOAT_EQ(PanelRig::Shift(settings), 0);
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), w);
    EXPECT_EQ(settings.turnedOn, 1);
    EXPECT_TRUE(home.gameObject().activeSelf()) << "the outgoing panel stays until 0.01 s later";
    const double slideEnd = rig.tw.world().time().time;

    // The turn-off 0.01 s after the outgoing slide ended.
    while (home.gameObject().activeSelf()) rig.tw.Step();
    const double off = rig.tw.world().time().time - slideEnd;
    EXPECT_GE(off, 0.01 - 1e-6);
    EXPECT_LT(off, 0.01 + step + 1e-6);
    EXPECT_EQ(home.turnedOff, 1);
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), 0) << "an inactive panel has its offsets back at 0";
    EXPECT_TRUE(settings.gameObject().activeSelf());
    EXPECT_EQ(settings.turnedOff, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, SlideAtFrameRate, ::testing::Values(1.0 / 60, 1.0 / 30, 1.0 / 1000),
                         [](const ::testing::TestParamInfo<double>& param) { return "every_" + std::to_string(std::lround(1 / param.param)) + "th_s"; });

TEST(UICommenPanel, OpeningFromTheRightIsTheMirrorImage) {
    PanelRig rig;
    auto& settings = rig.Screen("SettingsPanel", true);
    auto& home = rig.Screen("HomePanel", false);
    home.OpenPanel(&settings, false);
    EXPECT_GT(PanelRig::Shift(home), 0);
    EXPECT_LT(PanelRig::Shift(settings), 0);
    rig.tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), 0);
    EXPECT_FALSE(settings.gameObject().activeSelf());
}

// In a right-to-left layout the screens move as the mirror image: settings opened "from the
// left" enters from the right edge and pushes home out to the left.
TEST(UICommenPanel, InARightToLeftLayoutTheSlideIsMirrored) {
    PanelRig rig;
    engine::UiRegistry::Of(rig.tw.world()).SetDirection(engine::LayoutDirection::RightToLeft);
    auto& home = rig.Screen("HomePanel", true);
    auto& settings = rig.Screen("SettingsPanel", false);
    const float w = rig.width();

    settings.OpenPanel(&home, true);
    rig.tw.Step(4);
    rig.canvas.UpdateLayout();
    const engine::Rect in = PanelRig::WorldRect(settings.gameObject());
    const engine::Rect out = PanelRig::WorldRect(home.gameObject());
    EXPECT_GT(in.x, 0);
    EXPECT_LT(in.x, w);
    EXPECT_NEAR(out.max().x, in.x, 1e-3f) << "the two screens stay edge to edge";
    EXPECT_LT(out.x, 0);

    rig.tw.StepSeconds(0.3);
    rig.canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(PanelRig::WorldRect(settings.gameObject()).x, 0);
    EXPECT_FALSE(home.gameObject().activeSelf());
}

TEST(UICommenPanel, ButtonsAndOverlayAreOffWhileSliding) {
    PanelRig rig;
    auto& home = rig.Screen("HomePanel", true);
    auto& settings = rig.Screen("SettingsPanel", false);

    settings.OpenPanel(&home, true);
    EXPECT_EQ(rig.buttons.resets, std::vector<bool>{false}) << "the incoming panel's callback, at once";
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(rig.buttons.header);
        EXPECT_FALSE(rig.buttons.navigation);
        EXPECT_TRUE(PanelRig::OverlayShown(settings));
        EXPECT_TRUE(PanelRig::OverlayShown(home));
        rig.tw.Step();
    }
    rig.tw.StepSeconds(0.2);
    EXPECT_TRUE(rig.buttons.header);
    EXPECT_TRUE(rig.buttons.navigation);
    EXPECT_FALSE(PanelRig::OverlayShown(settings));
    EXPECT_FALSE(PanelRig::OverlayShown(home));
    EXPECT_EQ(rig.buttons.resets, (std::vector<bool>{false, true})) << "the outgoing panel's, at its end";
}

TEST(UICommenPanel, OpenWithoutAPanelToCloseDoesNothing) {
    PanelRig rig;
    auto& settings = rig.Screen<ProbePanel>("SettingsPanel", false);
    settings.OpenPanel(nullptr, true);
    rig.tw.Step();
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(settings.opened, 0);
    EXPECT_TRUE(rig.buttons.header);
    EXPECT_TRUE(rig.buttons.navigation);
    EXPECT_TRUE(rig.buttons.resets.empty());
}

// A panel forced open while it slides out, or in the 0.01 s before its turn-off, stays open: the
// new force cancels the slide and the pending turn-off.
class ForceDuringExit : public ::testing::TestWithParam<double> {};

TEST_P(ForceDuringExit, KeepsTheForcedPanelOpen) {
    PanelRig rig;
    UseStep(rig, 1.0 / 1000);
    auto& home = rig.Screen<ProbePanel>("HomePanel", true);
    auto& settings = rig.Screen<ProbePanel>("SettingsPanel", false);
    settings.OpenPanel(&home, true);
    rig.tw.StepSeconds(GetParam());
    ASSERT_TRUE(home.gameObject().activeSelf());

    home.ForceOpen();
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), 0);
    EXPECT_FALSE(PanelRig::OverlayShown(home));
    rig.tw.StepSeconds(0.3);
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), 0);
    EXPECT_EQ(home.turnedOff, 0);
    EXPECT_EQ(home.turnedOn, 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, ForceDuringExit, ::testing::Values(0.07, 0.155),
                         [](const ::testing::TestParamInfo<double>& param) { return param.param < 0.15 ? "mid_slide" : "before_turn_off"; });

TEST(UICommenPanel, ANewSlideReplacesTheRunningOne) {
    PanelRig rig;
    auto& home = rig.Screen<ProbePanel>("HomePanel", true);
    auto& settings = rig.Screen<ProbePanel>("SettingsPanel", false);
    settings.OpenPanel(&home, true);
    rig.tw.Step(3);
    // Back before the first slide is over: home comes in again from the right.
    home.OpenPanel(&settings, false);
    rig.tw.StepSeconds(0.3);
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(PanelRig::Shift(home), 0);
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(home.turnedOff, 0);
    EXPECT_EQ(settings.turnedOn, 0) << "the cancelled arrival never arrived";
    EXPECT_TRUE(rig.buttons.header);
    EXPECT_TRUE(rig.buttons.navigation);
}

TEST(UICommenPanel, ForcingAwayAnArrivingPanelGivesTheButtonsBack) {
    PanelRig rig;
    auto& home = rig.Screen("HomePanel", true);
    auto& settings = rig.Screen("SettingsPanel", false);
    settings.OpenPanel(&home, true);
    rig.tw.Step(2);
    settings.ForceClose();
    home.ForceOpen();
    rig.tw.StepSeconds(0.3);
    EXPECT_TRUE(rig.buttons.header);
    EXPECT_TRUE(rig.buttons.navigation);
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_FALSE(PanelRig::OverlayShown(home));
}

TEST(UICommenPanel, ForcesCallTheHooksWithoutAnimation) {
    PanelRig rig;
    auto& panel = rig.Screen<ProbePanel>("CreatePanel", false);
    panel.ForceOpen();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(panel.activeAtOpen) << "a force opens before it calls OnOpenPanel";
    EXPECT_EQ(panel.turnedOn, 1);
    EXPECT_FALSE(panel.isSliding());
    panel.ForceClose();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.turnedOff, 1);

    auto& home = rig.Screen<ProbePanel>("HomePanel", true);
    panel.OpenPanel(&home, true);
    EXPECT_FALSE(panel.activeAtOpen) << "a slide calls OnOpenPanel before it activates the panel";
}

TEST(UICommenPanel, InitActivatesOnlyStartPanelsAndFindsTheOverlay) {
    PanelRig rig;
    auto& home = rig.Screen("HomePanel", true);
    auto& other = rig.Screen("ProfilePanel", false);
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_EQ(home._overLayButtons.get(), home.gameObject().GetChild(0));
    EXPECT_FLOAT_EQ(home._canvasSizeX, rig.width());
}
