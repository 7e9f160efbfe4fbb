// The header's set-up forms on the shell's own header: what each shows and hides, which
// listeners it leaves, the sprite and colour forms, the second back button of the play screen,
// the interactable switch and the next event.
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

using shell_test::ShellRig;

namespace {

// Starts the whole shell and calls the header's set-up forms on its real header. Record makes
// actions that append their name to calls, so after pressing buttons a test compares that list to
// see which listeners ran and in which order. The other checks read the visible buttons, the title
// and the two images that form the header's background. Titles are passed as localisation keys, so
// the shown text can differ from the argument.
class HeaderSetUp : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, so the rasterizer is in place when the shell starts and
    // lays out its texts.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.StartUp(); }

    static bool Shown(const engine::Button* b) { return b->gameObject().activeSelf(); }
    engine::Image& Background() { return *header().GetComponent<engine::Image>(); }
    engine::Image& Extra() { return *header()._extraPanel->GetComponent<engine::Image>(); }
    HeaderPanel& header() { return rig.header(); }
    std::string Title() { return header()._textInfo->text(); }

    ShellRig rig;
    std::vector<std::string> calls;
    // The name is captured by value, so the action stays valid after Record returns. It also holds
    // the fixture, so it must not run once the test has ended.
    HeaderPanel::Action Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

}  // namespace

TEST_F(HeaderSetUp, TheSettingsFormShowsOnlyTheSettingsButtonOverTheSpriteInWhite) {
    const engine::SpritePtr sprite = engine::ShapeSprites::Circle(16);
    header().SetHeader(Record("settings"), "Settings", sprite);
    EXPECT_TRUE(Shown(header()._settingsButton));
    EXPECT_FALSE(Shown(header()._backButton) || Shown(header()._nextButton) || Shown(header()._back2));
    EXPECT_EQ(Title(), "Settings");
    // The header and its extra panel must get the same look, or the strip would show two different
    // backgrounds.
    for (engine::Image* image : {&Background(), &Extra()}) {
        EXPECT_EQ(image->sprite(), sprite);
        EXPECT_EQ(image->color(), glm::vec4(1));
        EXPECT_TRUE(image->enabled() && image->gameObject().activeSelf());
    }
    ASSERT_TRUE(header()._settingsButton->Press());
    EXPECT_EQ(calls, std::vector<std::string>{"settings"});
}

TEST_F(HeaderSetUp, TheColourFormWithRemoveSpriteShowsThePlainColour) {
    // A sprite is set first so that the null sprites below prove a removal and not merely that
    // none was ever set.
    header().SetHeader(Record("settings"), "REVIZ", engine::ShapeSprites::Circle(16));
    const glm::vec4 grey{0.5f, 0.5f, 0.6f, 1};
    // The first two flags show the back and next buttons, and the last one, after the colour,
    // removes the sprite.
    header().SetHeader(Record("back"), Record("next"), "Select Shape", true, true, grey, true);
    for (engine::Image* image : {&Background(), &Extra()}) {
        EXPECT_EQ(image->sprite(), nullptr);
        EXPECT_EQ(image->color(), grey);
    }
    EXPECT_TRUE(Shown(header()._backButton) && Shown(header()._nextButton));
    EXPECT_FALSE(Shown(header()._settingsButton) || Shown(header()._back2));
    // The key "Select Shape" is shown as its translation, "Choose a Shape".
    EXPECT_EQ(Title(), "Choose a Shape");
    // The secondary action is the next button's, and the one the back key's next event runs.
    header().NextEvent();
    ASSERT_TRUE(header()._backButton->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "back"}));
}

TEST_F(HeaderSetUp, EachSetUpClearsTheListenersOfTheLastAndAnEmptyActionAddsNone) {
    header().SetHeader(Record("back"), Record("next"), "REVIZ", true, true, rig.ui().homeColor);
    // The earlier call left a listener on the back and next buttons. This form with an empty
    // action must clear them and add nothing, which gives the counts of 0 below.
    header().SetHeader(nullptr, "REVIZ", rig.ui().homeColor);
    // The second back button is not in this list because it carries a forwarding listener of its
    // own.
    for (engine::Button* b : {header()._backButton, header()._nextButton, header()._settingsButton, header()._editButton})
        EXPECT_EQ(b->onClick.ListenerCount(), 0u) << b->gameObject().name();
    EXPECT_FALSE(Shown(header()._backButton));
}

TEST_F(HeaderSetUp, TheProfileFormWiresEditAndSettingsAndHandsOutTheEditLabel) {
    engine::Text* label = header().SetProfile(Record("edit"), Record("settings"), "PROFILE", rig.ui().homeColor);
    ASSERT_TRUE(label);
    EXPECT_EQ(label, header().GetEditText());
    // The label is found as the first child of the edit button, so that order of children has to
    // be kept.
    EXPECT_EQ(&label->gameObject(), header()._editButton->gameObject().GetChild(0));
    header()._editButton->gameObject().SetActive(true);  // the profile shows it when it has designs
    ASSERT_TRUE(header()._editButton->Press());
    ASSERT_TRUE(header()._settingsButton->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"edit", "settings"}));
    EXPECT_EQ(Title(), "Profile");
}

TEST_F(HeaderSetUp, TheSecondBackButtonForwardsToTheBackButtonUntilThePlayHeaderReplacesIt) {
    header().SetHeader(Record("back"), nullptr, "Settings", true, false, rig.ui().homeColor);
    // SetHeader leaves the second back button hidden, so the test shows it by hand before pressing
    // it.
    header()._back2->gameObject().SetActive(true);
    ASSERT_TRUE(header()._back2->Press());
    EXPECT_EQ(calls, std::vector<std::string>{"back"});

    calls.clear();
    // The empty title hides the title text, and the action goes to the second back button, the one
    // button this header shows.
    header().SetInGamePanel("", Record("leave"));
    EXPECT_TRUE(Shown(header()._back2));
    EXPECT_FALSE(Shown(header()._backButton) || Shown(header()._settingsButton) || Shown(header()._nextButton));
    EXPECT_FALSE(Background().enabled());
    EXPECT_FALSE(header()._extraPanel->activeSelf());
    EXPECT_FALSE(header()._textInfo->gameObject().activeSelf()) << "no title over the surface";
    ASSERT_TRUE(header()._back2->Press());
    // The "back" action from the earlier SetHeader is no longer reached, so leaving play cannot
    // also run the previous screen's action.
    EXPECT_EQ(calls, std::vector<std::string>{"leave"}) << "only the play screen's action";
}

TEST_F(HeaderSetUp, ButtonsStateSwitchesEveryHeaderButtonAndTheNextButtonTurns) {
    header().ButtonsState(false);
    for (engine::Button* b : {header()._backButton, header()._settingsButton, header()._nextButton, header()._back2})
        EXPECT_FALSE(b->interactable());
    // The header also remembers the state in this field, beside setting it on each button.
    EXPECT_FALSE(header()._buttonsInteactable);
    header().ButtonsState(true);
    EXPECT_TRUE(header()._settingsButton->interactable());
    // TurnNextButton changes whether the button is active, which is separate from the interactable
    // state that ButtonsState sets.
    header().TurnNextButton(true);
    EXPECT_TRUE(Shown(header()._nextButton));
    header().TurnNextButton(false);
    EXPECT_FALSE(Shown(header()._nextButton));
}

TEST_F(HeaderSetUp, WithItsButtonsOffTheBackKeyGoesToTheScreenManager) {
    header().SetHeader(Record("back"), nullptr, "Settings", true, false, rig.ui().homeColor);
    header().ButtonsState(false);
    // SetHeader changed the header but not the screen, so home is still current. With the buttons
    // off the key skips the "back" action and home's own answer, the quit dialog, appears.
    rig.BackKey();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(rig.Active("DynamicPanel")) << "home is on: the quit question";
}
