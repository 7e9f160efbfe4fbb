// The shell's scene as the program starts it: every object a screen or a script looks up by
// name, the start-up of the screens in its fixed order, and the landing design opened after it.
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/JsonForm.h"
#include "app/surface/InGamePanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/ProfilePanel.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

#include <map>

using shell_test::ShellOptions;
using shell_test::ShellRig;

namespace {

// The fixture holds no rig. The overrides and stored preferences are arguments of ShellRig's
// constructor, so each test builds its own, and the tests that go through several cases build a
// new one for each case.
class ShellStartUp : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the rasterizer is installed before a rig
    // is constructed.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
};

}  // namespace

// StartUp is not called here: the lookups run on the scene as the rig's constructor leaves it, so
// an object made only later by a screen's start-up would fail.
TEST_F(ShellStartUp, EveryNamedObjectOfTheSceneIsFoundByName) {
    ShellRig rig;
    const char* names[] = {"Canvas", "LoadingPanel", "FadeImage", "Top Header", "HomePanel", "CreatePanel",
                           "ProfilePanel", "SettingsPanel", "InGamePanel", "ExtraButtons", "Lower Panel", "Home",
                           "Create", "Profile", "RatePanel", "DynamicPanel", "TitleText", "InfoText", "OkText",
                           "OKButton", "CloseButton", "RevizOfTheDay", "DailyBonus", "IncreatePanel", "NextButton",
                           "SettingButton", "EditButton", "BackButton", "BackButton 2", "CoinsHolder", "CanvasHolder",
                           "AdContainer", "CanvasPickerHolder", "AdContainerPicker", "SequinBackGround",
                           "OverEveryThing", "MuteButton", "Slider", "Mute", "MusicSlider", "MusicSwitch",
                           "LanguageSlot", "TermsButton", "VersionText"};
    // Failures are not fatal, so a single run reports all the missing names.
    for (const char* name : names) EXPECT_TRUE(rig.world().Find(name)) << name;
    // Names shared by several objects are reached by their paths.
    const char* paths[] = {
        "SequinApp/View/Canvas/CanvasHolder/Top Header/Extra Panel", "SequinApp/View/Canvas/CanvasHolder/Top Header/Text",
        "SequinApp/View/Canvas/CanvasHolder/Lower Panel/Extra Panel", "SequinApp/View/Canvas/DynamicPanel/Panel",
        "SequinApp/View/Canvas/CanvasHolder/Lower Panel/Home/Image", "SequinApp/View/Canvas/CanvasHolder/Lower Panel/Home/Text",
        "SequinApp/View/Canvas/CanvasHolder/Lower Panel/Create/Image",
        "SequinApp/View/Canvas/CanvasHolder/Lower Panel/Profile/Text"};
    // The answer has to repeat the path that was asked for. A lookup that settled for another
    // object of the same name, such as the other "Extra Panel", would answer with a different
    // path.
    for (const char* path : paths)
        EXPECT_EQ(rig.Run(std::string(R"({"cmd":"query","path":")") + path + R"("})")["path"], path);
}

// What each step of the start-up leaves behind, read after every frame: each screen's own
// initialisation ends at the end of a frame, so each shows up in a frame of its own (the
// create wizard waits for each of its steps in turn, so the whole takes a few more frames).
TEST_F(ShellStartUp, ScreensInitialiseOneAfterAnotherAndHomeShowsOnlyAtTheEnd) {
    // The frames are stepped by hand instead of through StartUp, because the states between them
    // are what is tested.
    ShellRig rig;
    AppUIManager& ui = rig.ui();
    std::map<std::string, int> firstFrame;
    // Keeps only the first frame in which a step was seen done. Later frames cannot move it, so a
    // state that lasts a single frame, such as the play screen being shown, still counts.
    auto note = [&](const std::string& step, bool done, int frame) {
        if (done && !firstFrame.count(step)) firstFrame[step] = frame;
    };
    bool homeShownEarly = false;
    // 40 frames is the limit for the whole start-up; a step that has not shown up by then is
    // reported below as never run.
    for (int frame = 1; frame <= 40; ++frame) {
        rig.tw.Step();
        // The panel pointer is tested before its field, so a frame in which the manager has no
        // such panel yet counts as not done instead of crashing. A canvas width above 0 marks a
        // screen's base step, and a callback that is set, such as _openGame, marks its content
        // step.
        note("header", ui._headerPanel && ui._headerPanel->_backButton, frame);
        note("profile", ui._profilePanel && ui._profilePanel->_canvasSizeX > 0, frame);
        note("create", ui._createPanel && ui._createPanel->_canvasSizeX > 0, frame);
        note("home", ui._homePanel && ui._homePanel->_canvasSizeX > 0, frame);
        note("settings", ui._settingsPanel && ui._settingsPanel->_canvasSizeX > 0, frame);
        note("play", ui._ingamePanel && ui._ingamePanel->_canvasSizeX > 0, frame);
        note("home content", ui._homePanel && ui._homePanel->_openGame, frame);
        note("create content", ui._createPanel && ui._createPanel->_openHome, frame);
        note("profile content", ui._profilePanel && ui._profilePanel->_openSequin, frame);
        // The play screen's own step shows it for one frame, after its base step hid it.
        note("play content", firstFrame.count("play") && ui._ingamePanel->gameObject().activeSelf(), frame);
        // Home's object being active is not enough, since the loading panel may still be in front
        // of it. Home counts as shown only once that panel is off.
        const bool loadingGone = !rig.world().Find("LoadingPanel")->activeSelf();
        note("home shown", loadingGone && ui._homePanel->gameObject().activeSelf(), frame);
        // This comes after the play content was noted, so a loading panel that goes in that very
        // frame is not called early here. The strict comparison below still wants home in a later
        // frame.
        if (loadingGone && !firstFrame.count("play content")) homeShownEarly = true;
    }
    // These names must match the ones given to note() letter for letter, and their order is the
    // order the start-up has to keep.
    const std::vector<std::string> order = {"header",       "profile",         "create",       "home",
                                            "settings",     "play",            "home content", "create content",
                                            "profile content", "play content", "home shown"};
    // Presence is checked first and fatally: operator[] on the map would insert a missing step
    // with frame 0, and the comparisons below would then judge a frame that never was.
    for (const std::string& step : order) ASSERT_TRUE(firstFrame.count(step)) << step << " never ran";
    // Header and profile may fall in the same frame, so this pair is compared with "at most" and
    // the strict loop begins at index 2, with profile against create.
    EXPECT_LE(firstFrame["header"], firstFrame["profile"]);
    for (std::size_t i = 2; i < order.size(); ++i)
        EXPECT_LT(firstFrame[order[i - 1]], firstFrame[order[i]]) << order[i - 1] << " then " << order[i];
    EXPECT_FALSE(homeShownEarly);
    // Home, create and profile switch the bottom bar when they slide; settings and play do not.
    EXPECT_TRUE(ui._homePanel->_resetButtons && ui._createPanel->_resetButtons && ui._profilePanel->_resetButtons);
    EXPECT_FALSE(ui._settingsPanel->_resetButtons || ui._ingamePanel->_resetButtons);
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_TRUE(rig.Active("Lower Panel"));
}

TEST_F(ShellStartUp, HomeGetsTheFavouritesFirstAndNotTheTrendingCategory) {
    ShellRig rig;
    rig.StartUp();
    const std::vector<SequinCategories>& list = rig.ui()._homePanel->_categories;
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.front().name, "Favorite");
    // This loop alone would also pass if the menu had no trending category at all. The size check
    // below rules that out, because the added favourites would then make the list one longer than
    // the menu.
    for (const SequinCategories& category : list) EXPECT_NE(category.identifier, "trending");
    EXPECT_EQ(list.size(), rig.scene.rmodel->GetMainMenu().data.size());  // favourites in, trending out
}

// The override names a shape, not an id: "Cat" has to be matched against the designs' ShapeName,
// which leads to the design "animals_cat".
TEST_F(ShellStartUp, TheLandingDesignIsTheFirstCatalogueDesignOfItsShapeAndPlaysAtOnce) {
    ShellRig rig({.overrides = {"model.LandingPageSequinName=Cat"}});
    rig.StartUp();
    AppUIManager& ui = rig.ui();
    EXPECT_EQ(ui.currentSequinJson.ID, "animals_cat");
    EXPECT_EQ(ui.currentSequinJson.ShapeName, "Cat");
    EXPECT_TRUE(ui.inGame());
    EXPECT_TRUE(ui._ingamePanel->ExtraButtonShown());
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
    EXPECT_FALSE(rig.Active("Lower Panel"));
    EXPECT_TRUE(rig.Active("BackButton 2"));
    ASSERT_TRUE(rig.scene.wmodel->CurrentSequin);
    // The playing time counts from the landing; leaving records it under the design's own id.
    rig.tw.StepSeconds(1.5);
    rig.Click("BackButton 2");
    rig.Settle();
    ASSERT_TRUE(rig.scene.rmodel->_categoryStats);
    ASSERT_EQ(rig.scene.rmodel->_categoryStats->holder.size(), 1u);
    EXPECT_EQ(rig.scene.rmodel->_categoryStats->holder[0].identifier, "animals_cat");
    EXPECT_GE(rig.scene.rmodel->_categoryStats->holder[0].time_spent, 2);  // 1.5 s and more, rounded up
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
}

TEST_F(ShellStartUp, TheStoredLandingDesignWinsOverTheShape) {
    ShellOptions options{.overrides = {"model.LandingPageSequinName=Cat"}};
    // The callback fills this object through a reference, so it must outlive the rig's use of the
    // callback. Afterwards it serves as the expected value.
    SequinJson stored;
    options.stored = [&stored](engine::PlayerPrefs& prefs) {
        // Any design of the catalogue; its JSON form is what the play rules store.
        stored.ID = "colors_mint";
        stored.category = "colors";
        stored.deafult = true;
        prefs.SetString("LandingPage", JsonForm::Write(stored));
    };
    ShellRig rig(options);
    rig.StartUp();
    // Whole records are compared, so the design has to come back from its JSON text unchanged, and
    // the Cat shape from the override must not have been used.
    EXPECT_EQ(rig.ui().currentSequinJson, stored);
    EXPECT_TRUE(rig.ui().inGame());
}

TEST_F(ShellStartUp, NoLandingDesignLeavesHomeOnAndPlayOff) {
    for (const char* shape : {"", "NoSuchShape"}) {
        SCOPED_TRACE(shape);
        // Made before the rig, so that lines logged during its construction are caught too, and
        // made anew for each case, so that one case does not see the other's lines.
        testing_support::LogCapture log;
        ShellRig rig({.overrides = {std::string("model.LandingPageSequinName=") + shape}});
        rig.StartUp();
        EXPECT_FALSE(rig.ui().inGame());
        EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
        EXPECT_FALSE(rig.scene.wmodel->CurrentSequin);
        // Works in both directions: "NoSuchShape" must leave a line about the landing shape, and
        // the other case must leave none.
        EXPECT_EQ(log.Contains("landing shape"), std::string(shape) == "NoSuchShape");
    }
}

TEST_F(ShellStartUp, OpeningAtStartGoesThroughTheFadeInsteadOfTheLandingDesign) {
    ShellOptions options{.overrides = {"model.LandingPageSequinName=Cat"}};
    ShellRig rig(options);
    // Asked for before the start-up frames have run. The test then waits only until the loading
    // panel is gone, so that one frame later it can catch the fade under way, before Settle lets
    // it finish.
    rig.ui().OpenAtStart(rig.Design("colors_blue_red"));
    rig.WaitActive("LoadingPanel", false);
    rig.tw.Step();
    EXPECT_TRUE(rig.ui().fading());
    rig.Settle();
    EXPECT_EQ(rig.ui().currentSequinJson.ID, "colors_blue_red");
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
}

TEST_F(ShellStartUp, RatingStateIsReadWhenADesignOpens) {
    struct Case {
        int rate;
        bool sameDay;
        bool due;
    };
    // Rate 0 is due even on the stored day, Rate 1 only once the stored date differs from today,
    // and Rate 2 not even on another day.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << "Rate " << c.rate << (c.sameDay ? " today" : " another day"));
        // The landing shape makes a design open during StartUp, and that opening is what reads the
        // rating state.
        ShellRig rig({.overrides = {"model.LandingPageSequinName=Cat"},
                      .stored = [c](engine::PlayerPrefs& prefs) {
                          prefs.SetInt("Rate", c.rate);
                          // Today's date is written with PriceManager's own formatter from the
                          // rig's day, so the stored text has exactly the form that LocalShortDate
                          // gives for today.
                          prefs.SetString("Date", c.sameDay ? PriceManager::LocalShortDate(ShellRig::Today()) : "1/1/2001");
                      }});
        rig.StartUp();
        EXPECT_EQ(rig.ui()._rateState, c.rate);
        EXPECT_EQ(rig.ui()._openedRate, c.due);
    }
}
