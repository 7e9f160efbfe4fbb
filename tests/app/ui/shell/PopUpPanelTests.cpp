// Pop-ups: the open and close animations in 16 steps of 32-bit floats, the backdrop colours,
// the single register, and pop-ups that wait for the one in front of them.
#include "tests/app/ui/shell/PanelRig.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using panel_test::PanelRig;

namespace {

// Runs pop-ups in a small test world and checks, frame by frame, the body's scale, the backdrop
// and the static register `popUpOpened`. A test activates a dialog or calls `Close()`, then steps
// the rig, because the animation moves on with the world's frames. The register outlives a single
// rig, so the tests also check that it is empty after a close and after a world is destroyed. The
// counting subclass shows when a pop-up has really opened, as opposed to merely being active while
// it waits.
class CountingPopUp final : public PopUpPanel {
public:
    int enabledHooks = 0;
    void OnCustomEnable() override { ++enabledHooks; }
};

// The body's scale after each step: the first at once, then one per frame until it stops.
std::vector<float> RecordSteps(PanelRig& rig, PopUpPanel& p, bool untilInactive) {
    std::vector<float> scales{PanelRig::BodyScale(p)};
    // Forty frames leave room beyond the 16 expected steps, so an animation that runs too long
    // shows up as extra entries.
    for (int frame = 0; frame < 40; ++frame) {
        rig.tw.Step();
        // Tested before the scale is read, so the frame that deactivates the pop-up adds no entry.
        if (untilInactive && !p.gameObject().activeSelf()) break;
        // Frames that leave the scale unchanged are dropped, so the count is of distinct values
        // and the idle frames after the end don't matter.
        if (PanelRig::BodyScale(p) != scales.back()) scales.push_back(PanelRig::BodyScale(p));
    }
    return scales;
}

void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

}  // namespace

TEST(PopUpPanel, OpensInSixteenStepsToFullSizeAndBackdrop) {
    PanelRig rig;
    auto& dialog = rig.PopUp<CountingPopUp>("RatePanel");
    dialog.gameObject().SetActive(true);
    EXPECT_EQ(PopUpPanel::popUpOpened, &dialog.gameObject());
    EXPECT_EQ(dialog.enabledHooks, 1);
    EXPECT_TRUE(PanelRig::Backdrop(dialog).enabled());

    const std::vector<float> scales = RecordSteps(rig, dialog, false);
    ASSERT_EQ(scales.size(), 16u);
    // Sixteen values span 15 intervals: step 0 is 0, step 3 is 0.2 and step 15 is 1.
    for (std::size_t k = 0; k < scales.size(); ++k) EXPECT_NEAR(scales[k], k / 15.0f, 1e-5f) << "step " << k;
    EXPECT_NEAR(PanelRig::BodyScale(dialog), 1.0f, 1e-5f);
    ExpectColor(PanelRig::Backdrop(dialog).color(), {1, 1, 1, 0.4f});
    EXPECT_EQ(dialog.enabledHooks, 1);
}

TEST(PopUpPanel, ClosesInSixteenStepsAndEmptiesTheRegister) {
    PanelRig rig;
    auto& dialog = rig.PopUp("RatePanel");
    dialog.gameObject().SetActive(true);
    // Lets the opening finish, so that the close starts from full scale.
    rig.tw.StepSeconds(0.5);

    dialog.Close();
    ExpectColor(PanelRig::Backdrop(dialog).color(), {1, 1, 1, 0.4f});
    const std::vector<float> scales = RecordSteps(rig, dialog, true);
    ASSERT_EQ(scales.size(), 16u);
    // The last value, 0 at step 15, is recorded while the object is still active; deactivation
    // comes on a later frame.
    for (std::size_t k = 0; k < scales.size(); ++k) EXPECT_NEAR(scales[k], 1 - k / 15.0f, 1e-5f) << "step " << k;
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_FALSE(dialog.Body()->activeSelf());
    EXPECT_EQ(PopUpPanel::popUpOpened, nullptr);
}

TEST(PopUpPanel, APopUpOpenedBehindAnotherWaitsThenOpens) {
    PanelRig rig;
    auto& first = rig.PopUp("RevizOfTheDay");
    auto& second = rig.PopUp<CountingPopUp>("DailyBonus");
    first.gameObject().SetActive(true);
    rig.tw.StepSeconds(0.5);

    second.gameObject().SetActive(true);
    for (int frame = 0; frame < 30; ++frame) {
        rig.tw.Step();
        EXPECT_EQ(PanelRig::BodyScale(second), 0);
        EXPECT_FALSE(PanelRig::Backdrop(second).enabled());
    }
    EXPECT_EQ(second.enabledHooks, 0);
    EXPECT_EQ(PopUpPanel::popUpOpened, &first.gameObject());

    first.Close();
    // The scale is checked before each step, so the frame on which the first pop-up goes inactive
    // is not held against the second.
    while (first.gameObject().activeSelf()) {
        EXPECT_EQ(PanelRig::BodyScale(second), 0) << "it waits until the first one is inactive";
        rig.tw.Step();
    }
    rig.tw.Step();
    EXPECT_EQ(PopUpPanel::popUpOpened, &second.gameObject());
    EXPECT_EQ(second.enabledHooks, 1);
    EXPECT_TRUE(PanelRig::Backdrop(second).enabled());
    rig.tw.StepSeconds(0.5);
    EXPECT_NEAR(PanelRig::BodyScale(second), 1.0f, 1e-5f);
}

TEST(PopUpPanel, CloseOnAnInactivePopUpDoesNothing) {
    PanelRig rig;
    auto& dialog = rig.PopUp("RatePanel");
    dialog.Close();
    // Gives a close animation started by mistake the frames to show itself.
    rig.tw.Step(20);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    EXPECT_EQ(PopUpPanel::popUpOpened, nullptr);
}

TEST(PopUpPanel, WithoutABackdropOnlyTheBodyAnimates) {
    PanelRig rig;
    auto& dialog = rig.PopUp("Tutorial", false);
    dialog.gameObject().SetActive(true);
    rig.tw.StepSeconds(0.5);
    EXPECT_NEAR(PanelRig::BodyScale(dialog), 1.0f, 1e-5f);
    dialog.Close();
    rig.tw.StepSeconds(0.5);
    EXPECT_FALSE(dialog.gameObject().activeSelf());
}

TEST(PopUpPanel, ReopensFromNothingAfterAClose) {
    PanelRig rig;
    auto& dialog = rig.PopUp("RatePanel");
    dialog.gameObject().SetActive(true);
    rig.tw.StepSeconds(0.5);
    dialog.Close();
    rig.tw.StepSeconds(0.5);

    dialog.gameObject().SetActive(true);
    EXPECT_TRUE(dialog.Body()->activeSelf());
    // A restart from 0 is visible before any frame has run.
    EXPECT_EQ(PanelRig::BodyScale(dialog), 0);
    rig.tw.StepSeconds(0.5);
    EXPECT_NEAR(PanelRig::BodyScale(dialog), 1.0f, 1e-5f);
}

TEST(PopUpPanel, AWorldTornDownWithAnOpenPopUpLeavesTheRegisterEmpty) {
    {
        PanelRig rig;
        auto& dialog = rig.PopUp("RatePanel");
        dialog.gameObject().SetActive(true);
        // Without this check the null test after the scope could pass for a pop-up that never
        // registered.
        ASSERT_EQ(PopUpPanel::popUpOpened, &dialog.gameObject());
    }
    EXPECT_EQ(PopUpPanel::popUpOpened, nullptr);
    // A pop-up of the next world opens at once instead of waiting for a gone one.
    PanelRig rig;
    auto& next = rig.PopUp("RatePanel");
    next.gameObject().SetActive(true);
    EXPECT_EQ(PopUpPanel::popUpOpened, &next.gameObject());
}
