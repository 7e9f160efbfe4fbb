// The bottom bar's three buttons handled together: the selection look by sprite name, a sprite
// that does not exist, listeners replaced as one, and the interactable switch.
#include "app/ui/shell/LowerBarButtons.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Drives the three bar buttons through LowerBarButtons and checks their pictures, label colours,
// listeners and interactable state. The sprite names are built from each button's object name, so
// "Home" gives "Sprites/Home_Selected" or "Sprites/Home_Deselected". The third button is named
// "Nothing", for which no sprites exist, to cover a failed look-up.
constexpr glm::vec4 kOn{0.4f, 0.7f, 0.9f, 1}, kOff{0, 0, 0, 1};

class LowerBarButtonsTest : public ::testing::Test {
protected:
    // The children's order matters: the picture is child 0 and the label child 1, which is how
    // ImageOf and TextColor find them.
    engine::Button& Item(const char* name) {
        engine::GameObject& o = engine::UiObject::Create(tw.world(), name);
        engine::GameObject& image = engine::UiObject::Create(tw.world(), "Image", &o);
        image.AddComponent<engine::Image>().SetSprite(original);
        engine::UiObject::Create(tw.world(), "Text", &o).AddComponent<engine::Text>();
        return o.AddComponent<engine::Button>();
    }
    static engine::Image& ImageOf(engine::Button& b) { return *b.gameObject().GetChild(0)->GetComponent<engine::Image>(); }
    static glm::vec4 TextColor(engine::Button& b) { return b.gameObject().GetChild(1)->GetComponent<engine::Text>()->color(); }

    testing_support::TestWorld tw;
    // Must stay above the buttons, because Item uses this sprite while the members below are being
    // initialised.
    engine::SpritePtr original = engine::ShapeSprites::Circle(8);
    engine::Button& home = Item("Home");
    engine::Button& create = Item("Create");
    engine::Button& unknown = Item("Nothing");
    LowerBarButtons bar{&home, &create, &unknown};
};

}  // namespace

TEST_F(LowerBarButtonsTest, TheSelectedButtonShowsItsSelectedSpriteAndColourTheOthersTheirDeselected) {
    bar.Select(&create, kOn, kOff);
    EXPECT_EQ(ImageOf(home).sprite()->name(), "Sprites/Home_Deselected");
    EXPECT_EQ(ImageOf(create).sprite()->name(), "Sprites/Create_Selected");
    EXPECT_EQ(TextColor(create), kOn);
    EXPECT_EQ(TextColor(home), kOff);
    // Selecting another button also has to put the previous one back to its deselected sprite.
    bar.Select(&home, kOn, kOff);
    EXPECT_EQ(ImageOf(home).sprite()->name(), "Sprites/Home_Selected");
    EXPECT_EQ(ImageOf(create).sprite()->name(), "Sprites/Create_Deselected");
}

TEST_F(LowerBarButtonsTest, AButtonWithoutItsSpritesKeepsItsPictureWithOneTracePerLookUp) {
    // The trace is a debug line, so debug output is on during the selection and off again
    // afterwards, as the setting is global and would reach later tests.
    engine::Log::SetDebugEnabled(true);
    testing_support::LogCapture log;
    bar.Select(&unknown, kOn, kOff);
    engine::Log::SetDebugEnabled(false);
    EXPECT_EQ(ImageOf(unknown).sprite(), original);
    EXPECT_EQ(TextColor(unknown), kOn) << "the label still shows the selection";
    int traces = 0;
    // Each matching line adds 1, so a look-up that logged twice would give 2 and fail.
    for (const std::string& line : log.lines()) traces += line.find("Sprites/Nothing_Selected") != std::string::npos;
    EXPECT_EQ(traces, 1);
}

TEST_F(LowerBarButtonsTest, RewireLeavesEachButtonOnlyItsNewActionAndSkipsMissingButtons) {
    std::vector<std::string> pressed;
    home.onClick.AddListener([&] { pressed.push_back("old"); });
    bar.Rewire([&] { pressed.push_back("home"); }, [&] { pressed.push_back("create"); }, nullptr);
    ASSERT_TRUE(home.Press());
    ASSERT_TRUE(create.Press());
    // The press itself succeeds although the empty action left this button with nothing to run.
    ASSERT_TRUE(unknown.Press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"home", "create"}));
    // This second bar holds just the create button between two nulls. The nulls are skipped, and
    // home stays interactable because it is not part of this bar.
    LowerBarButtons(nullptr, &create, nullptr).SetInteractable(false);
    EXPECT_FALSE(create.interactable());
    EXPECT_TRUE(home.interactable());
}
