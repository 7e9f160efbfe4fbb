// The mixing gauge in the shell's scene: it fills while the surface is rubbed, moves its needle
// and bar, loops its sound, and completes once per fill; and the percentage bar it shows.
#include "app/i18n/LocalizedText.h"
#include "app/surface/MixingPanel.h"
#include "app/ui/create/VariableInfoUI.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/app/surface/PlayRig.h"

#include <gtest/gtest.h>

using play_test::PlayRig;
using engine::GameObject;
using engine::UiObject;

namespace {

// Checks a gauge that fills while a finger rests on the putty, from the touch through the level to
// the needle, text, sound and final message. The fixture builds the gauge screen and a collider in
// the shell's scene, and the tests then hold a finger down with Rub() and release it with Lift().
// Filling takes five seconds, so at sixty frames a second one frame adds a third of a point. The
// percentage bar is also tested alone, without the shell.
constexpr float kBarWidth = 300;

engine::Text& Label(GameObject& parent, const char* name) {
    GameObject& o = UiObject::Create(parent.world(), name, &parent);
    UiObject::Fill(o);
    return o.AddComponent<engine::Text>();
}

// A gauge screen beside the others, and a patch of the layer "Razuz" under the screen's centre.
class Mixing : public testing::Test {
protected:
    // Builds the objects before adding the components that work on them. No references to the
    // text, fill or needle are handed over, so the components have to find these among their
    // children.
    void SetUp() override {
        GameObject& holder = *rig.world().Find("CanvasHolder");
        GameObject& screen = UiObject::Create(rig.world(), "MixingPanel", &holder);
        UiObject::Fill(screen);
        GameObject& info = UiObject::Create(rig.world(), "Specific info", &screen);
        UiObject::Place(info, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {kBarWidth, 40});
        Label(info, "Title").gameObject().AddComponent<LocalizedText>();
        percent = &Label(info, "Percantage Text");
        GameObject& fill = UiObject::Create(rig.world(), "Fill", &info);
        UiObject::Fill(fill);
        fill.AddComponent<engine::Image>().type = engine::Image::Type::Filled;
        info.AddComponent<VariableInfoUI>();
        GameObject& bar = UiObject::Create(rig.world(), "Bar", &screen);
        UiObject::Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {kBarWidth, 20});
        needle = &UiObject::Create(rig.world(), "Needle", &bar);
        UiObject::Place(*needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 20});
        panel = &screen.AddComponent<MixingPanel>();
        panel->showPopUp = true;
        panel->CustomInit();
        panel->ForceOpen();

        GameObject& putty = rig.world().CreateObject("Putty");
        putty.SetLayer("Razuz");
        auto& box = putty.AddComponent<engine::BoxCollider>();
        box.size = {2, 0.1f, 2};
        // Under the screen's centre, wherever the main camera stands.
        const engine::Ray down = engine::Camera::Main(rig.world())->ScreenPointToRay({270, 480});
        // Follows the ray to the plane y = 0: from a height of 10 with a direction of (0, -1, 0)
        // the factor is 10 / 1. The camera must look downwards, as a level ray would divide by
        // zero.
        box.center = down.origin + down.direction * (down.origin.y / -down.direction.y);

        // Counts what arrives at the header's next button, which is how the tests see the step
        // that the message's OK sets off.
        rig.header()._nextButton->onClick.AddListener([this] { ++nextSteps; });
    }

    // Rubbing here means holding still: one Began, then frames without moves. The finger is still
    // down on return, so Lift() has to follow before another press.
    void Rub(double seconds, glm::vec2 at = {270, 480}) {
        rig.tw.Touch(0, engine::TouchPhase::Began, at);
        // The half rounds to the nearest frame, so 2.5 seconds give 150 frames even if the product
        // falls slightly short.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) rig.tw.Step();
    }
    void Lift(glm::vec2 at = {270, 480}) {
        rig.tw.Touch(0, engine::TouchPhase::Ended, at);
        rig.tw.Step(2);
    }
    bool LoopPlaying() { return rig.Run(R"({"cmd":"sound"})")["loop"]["playing"] == true; }

    PlayRig rig;
    MixingPanel* panel = nullptr;
    engine::Text* percent = nullptr;
    GameObject* needle = nullptr;
    int nextSteps = 0;
};

}  // namespace

TEST_F(Mixing, RubbingForHalfTheFillTimePutsTheNeedleInTheMiddleWithTheLoopedSound) {
    EXPECT_NEAR(needle->transform().localPosition().x, -kBarWidth / 2, 1e-3f) << "empty: the left end";
    Rub(2.5);
    // One frame is worth 100 / 300 = 0.33 points, so the tolerance admits an error of a single
    // frame. For the needle the same frame is 300 / 300 = 1 unit, hence 1.1 below.
    EXPECT_NEAR(panel->_maxMix, 50, 0.35f);
    EXPECT_NEAR(needle->transform().localPosition().x, 0, 1.1f);
    // A level one frame short of the middle, about 49.67, may show as 49%.
    EXPECT_TRUE(percent->text() == "49%" || percent->text() == "50%") << percent->text();
    EXPECT_TRUE(LoopPlaying());
    EXPECT_EQ(rig.Run(R"({"cmd":"sound"})")["loop"]["name"], "liquiMain");
    Lift();
    EXPECT_FALSE(LoopPlaying());
    EXPECT_NEAR(panel->_maxMix, 50, 0.35f) << "the level stays where the rubbing left it";
}

TEST_F(Mixing, ATouchBesideThePuttyFillsNothing) {
    Rub(1, {20, 20});
    EXPECT_EQ(panel->_maxMix, 0);
    EXPECT_FALSE(LoopPlaying());
    Lift({20, 20});
}

TEST_F(Mixing, AFullGaugeOpensItsMessageOnceAndItsOkGoesOnOnce) {
    // 330 frames are 30 more than a full gauge needs, so the exact 100 below also shows that the
    // level stops at its maximum.
    Rub(5.5);
    EXPECT_EQ(panel->_maxMix, 100);
    EXPECT_EQ(percent->text(), "100%");
    EXPECT_NEAR(needle->transform().localPosition().x, kBarWidth / 2, 1e-3f);
    ASSERT_TRUE(rig.Active("DynamicPanel"));
    EXPECT_EQ(rig.Query("TitleText")["text"], "All Mixed!");
    EXPECT_TRUE(rig.Active("NextButton"));
    // The finger has to be up and the message settled before OK is clicked.
    Lift();
    rig.Settle();

    rig.Click("OKButton");
    rig.Settle();
    EXPECT_FALSE(rig.Active("DynamicPanel"));
    EXPECT_EQ(nextSteps, 1);
    // Still full and rubbed again: no second message, no second step.
    Rub(1);
    EXPECT_FALSE(rig.Active("DynamicPanel"));
    Lift();
    EXPECT_EQ(nextSteps, 1);
}

// Closing must clear more than the level: the message appears again only if the mark that it was
// already shown is reset too.
TEST_F(Mixing, TurningTheScreenOffEmptiesTheGaugeAndTheNextFillCompletesAgain) {
    Rub(5.5);
    Lift();
    rig.Settle();
    rig.Click("OKButton");
    rig.Settle();
    panel->ForceClose();
    // Read without a step in between, so the level and its text are emptied during the close
    // itself.
    EXPECT_EQ(panel->_maxMix, 0);
    EXPECT_EQ(percent->text(), "0%");
    panel->ForceOpen();
    Rub(5.5);
    EXPECT_TRUE(rig.Active("DynamicPanel"));
    Lift();
}

struct BarCase {
    float percent;
    const char* text;
};

class PercentageBar : public testing::TestWithParam<BarCase> {};

// Runs the bar in a bare world. Init() comes before SetInfo(), which sets the fill as a share of
// one and the text in percent: 12.25 gives 0.1225 and "12.25%".
TEST_P(PercentageBar, FillsToItsShareAndWritesTheNumberWithoutTrailingZeros) {
    const BarCase c = GetParam();
    testing_support::TestWorld tw;
    GameObject& info = UiObject::Create(tw.world(), "Specific info");
    Label(info, "Percantage Text");
    GameObject& fill = UiObject::Create(tw.world(), "Fill", &info);
    engine::Image& image = fill.AddComponent<engine::Image>();
    VariableInfoUI& bar = info.AddComponent<VariableInfoUI>();
    bar.Init();
    bar.SetInfo(c.percent);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.percent / 100);
    EXPECT_EQ(bar._percantage->text(), c.text);
}

// The last value shows the limit of seven significant digits, and the whole numbers show that no
// decimal point is left behind.
INSTANTIATE_TEST_SUITE_P(Values, PercentageBar,
                         testing::Values(BarCase{12.25f, "12.25%"}, BarCase{37.5f, "37.5%"}, BarCase{50, "50%"},
                                         BarCase{0, "0%"}, BarCase{100, "100%"}, BarCase{33.333333f, "33.33333%"}));
