// The variable panels' top: the three ingredient bars and the single named bar, each shown by
// the kind of value set last, and the fixed-step scaling.
#include "app/ui/create/VariableCreatingPanel.h"
#include "app/ui/create/VariableInfoUI.h"
#include "app/ui/create/VariableTopPanel.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::UiObject;

namespace {

// The two texts and the fill image exist before the component is added. The tests read them
// through the component's own fields, which nothing here assigns, so the component has to find
// them under the bar.
VariableInfoUI& Bar(GameObject& parent, const char* name) {
    GameObject& bar = UiObject::Create(parent.world(), name, &parent);
    for (const char* part : {"Title", "Percantage Text"})
        UiObject::Create(parent.world(), part, &bar).AddComponent<engine::Text>();
    UiObject::Create(parent.world(), "Fill", &bar).AddComponent<engine::Image>();
    return bar.AddComponent<VariableInfoUI>();
}

class TopPanel : public testing::Test {
protected:
    // The three ingredient bars share one parent, "All Info", and the named bar stands beside it,
    // so either view can be switched as a whole. Init comes last because it needs this tree
    // complete.
    TopPanel() {
        GameObject& top = UiObject::Create(tw.world(), "Top Panel");
        GameObject& all = UiObject::Create(tw.world(), "All Info", &top);
        glue = &Bar(all, "Glue Panel");
        borax = &Bar(all, "Borax Panel");
        water = &Bar(all, "Water Panel");
        specific = &Bar(top, "Specific info");
        panel = &top.AddComponent<VariableTopPanel>();
        panel->Init();
    }
    bool AllShown() { return panel->_ingredientsPanel->activeSelf(); }
    bool SpecificShown() { return panel->_specificIngredientPanel->activeSelf(); }

    // Declared before the pointers, which refer to objects in its world.
    testing_support::TestWorld tw;
    VariableInfoUI* glue = nullptr;
    VariableInfoUI* borax = nullptr;
    VariableInfoUI* water = nullptr;
    VariableInfoUI* specific = nullptr;
    VariableTopPanel* panel = nullptr;
};

}  // namespace

TEST_F(TopPanel, IngredientsFillTheirOwnBarsInTheArgumentOrder) {
    EXPECT_FALSE(SpecificShown());
    // Three different values, so that a swapped argument would land in the wrong bar and show. The
    // fraction must survive in the text, and the fill is the value over a hundred: 30.5 gives
    // 0.305.
    panel->SetIngredients(10, 20, 30.5f);
    EXPECT_TRUE(AllShown());
    EXPECT_FALSE(SpecificShown());
    EXPECT_EQ(glue->_percantage->text(), "10%");
    EXPECT_EQ(borax->_percantage->text(), "20%");
    EXPECT_EQ(water->_percantage->text(), "30.5%");
    EXPECT_FLOAT_EQ(water->_fillAmount->fillAmount(), 0.305f);
}

TEST_F(TopPanel, AlternatingKindsSwitchesTheViewEachTimeAndRepeatsOnlyUpdate) {
    panel->SetIngredients(1, 2, 3);
    panel->SetSpecificPanel("Glue", 40);
    EXPECT_FALSE(AllShown());
    EXPECT_TRUE(SpecificShown());
    EXPECT_EQ(specific->_percantage->text(), "40%");
    // The same kind again: the view must stay as it is and take the new value, not toggle back to
    // the three bars.
    panel->SetSpecificPanel("Glue", 45);
    EXPECT_TRUE(SpecificShown());
    EXPECT_EQ(specific->_percantage->text(), "45%");
    // Naming "Glue" for the single bar does not write to the glue bar of the hidden group, which
    // still holds the 1 set at the start.
    EXPECT_EQ(glue->_percantage->text(), "1%") << "the other view keeps its values";
    panel->SetIngredients(4, 5, 6);
    EXPECT_TRUE(AllShown());
    EXPECT_FALSE(SpecificShown());
    EXPECT_EQ(glue->_percantage->text(), "4%");
}

TEST_F(TopPanel, ScalingStepsAFixedHundredthToItsTargetThenShowsOrHides) {
    engine::Transform& target = specific->transform();
    // The arguments are the end scale, the start scale, the target and whether to hide it at the
    // end. The start scale must be in place as soon as StartRoutine returns, before a frame has
    // run.
    panel->StartRoutine(panel->Scaling(1, 0, &target, false));
    EXPECT_FLOAT_EQ(target.localScale().x, 0);
    tw.Step(30);
    EXPECT_FLOAT_EQ(target.localScale().x, 1);
    EXPECT_TRUE(specific->gameObject().activeSelf());
    // The same way back, from 1 to 0. The true flag leaves the object inactive once the scale is
    // reached, where false left it active.
    panel->StartRoutine(panel->Scaling(0, 1, &target, true));
    tw.Step(30);
    EXPECT_FLOAT_EQ(target.localScale().x, 0);
    EXPECT_FALSE(specific->gameObject().activeSelf());
}

// ---- The variable step: its needle on the scale ----

namespace {

// Extends the top panel's fixture: the base constructor has already built and initialised the
// bars, and this one puts them under a screen with a scale and needle.
class VariableStep : public TopPanel {
protected:
    VariableStep() {
        GameObject& screen = UiObject::Create(tw.world(), "VariablePanel");
        // The top panel and the needle go under the screen before the step's component is added
        // and opened, so that it finds both there.
        panel->gameObject().SetParent(&screen, false);
        GameObject& scale = UiObject::Create(tw.world(), "Scale", &screen);
        UiObject::Place(scale, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kScale, 20});
        needle = &UiObject::Create(tw.world(), "Needle", &scale);
        // Centred on the scale, so a local x of 0 is the scale's middle.
        UiObject::Place(*needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 20});
        step = &screen.AddComponent<VariableCreatingPanel>();
        step->ForceOpen();
    }
    static constexpr float kScale = 400;
    GameObject* needle = nullptr;
    VariableCreatingPanel* step = nullptr;
};

}  // namespace

TEST_F(VariableStep, TheNeedleStandsAtTheLeftEndForNoneTheCentreForHalfAndTheRightEndForAll) {
    // The needle's x is (amount / 100 - 0.5) times the width of 400: 0 gives -200, 50 gives 0 and
    // 100 gives 200.
    for (const auto& [amount, x] : {std::pair{0, -kScale / 2}, std::pair{50, 0.0f}, std::pair{100, kScale / 2}}) {
        step->SetSpecificInfo("Glue", amount);
        EXPECT_NEAR(needle->transform().localPosition().x, x, 1e-3f) << amount;
    }
    // Setting one value on the step also drives the top panel, which changes to the named bar and
    // keeps the last amount of the loop.
    EXPECT_TRUE(SpecificShown());
    EXPECT_EQ(specific->_percantage->text(), "100%");
}

TEST_F(VariableStep, TurningOnShowsTheThreeBarsEmptyAndSetInfoTakesBoraxWaterGlue) {
    EXPECT_TRUE(AllShown());
    EXPECT_EQ(glue->_percantage->text(), "0%");
    // The order differs from the top panel's own: borax, water, glue here, but glue, borax, water
    // in SetIngredients. This call shows what SetIngredients(30, 10, 20) would.
    step->SetInfo(10, 20, 30);
    EXPECT_EQ(borax->_percantage->text(), "10%");
    EXPECT_EQ(water->_percantage->text(), "20%");
    EXPECT_EQ(glue->_percantage->text(), "30%");
}
