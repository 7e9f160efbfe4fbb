// Moving through the shell as a user does, by drive commands on object names: the bottom bar and
// its selection sprites, settings from home and from profile, the fade around the play screen
// and its timings, a created design played and left for the profile, the playing time recorded,
// the debug traces, the coin counters and the message dialog's size in inches.
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/ui/create/CreatePanel.h"
#include "engine/core/Log.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using nlohmann::ordered_json;
using shell_test::ShellOptions;
using shell_test::ShellRig;

namespace {

// Presses the shell's buttons by object name through the drive session and reads the result back
// as query answers, with direct looks at the screen manager, the header and the model where a
// query is not enough. Each fixture test gets a fresh `ShellRig`, started until loading and
// transitions are over, so no navigation carries over between tests. After a press, a test either
// reads the state at once or calls `Settle()` first, and that choice is part of what it proves:
// titles and bar sprites change immediately, while slides and fades need frames. The debug flag of
// the log is shared by the whole process, so the tests that set it switch it off at their end.
const std::string kBar = "SequinApp/View/Canvas/CanvasHolder/Lower Panel/";
const std::string kTitle = "SequinApp/View/Canvas/CanvasHolder/Top Header/Text";

class ShellNavigation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.StartUp(); }

    // Takes a full path because names such as "Image" and "Text" repeat under each bar button. The
    // path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    ordered_json QueryPath(const std::string& path) { return rig.Run(R"({"cmd":"query","path":")" + path + R"("})"); }
    std::string Title() { return QueryPath(kTitle)["text"]; }
    // The bottom bar's look: each button's sprite and label colour.
    void ExpectSelected(const std::string& selected) {
        for (const std::string button : {"Home", "Create", "Profile"}) {
            const bool on = button == selected;
            // With "Profile" selected this expects Sprites/Home_Deselected,
            // Sprites/Create_Deselected and Sprites/Profile_Selected, so a button left highlighted
            // by the previous screen fails too.
            EXPECT_EQ(QueryPath(kBar + button + "/Image")["sprite"], "Sprites/" + button + (on ? "_Selected" : "_Deselected"));
            const ordered_json color = QueryPath(kBar + button + "/Text")["color"];
            const glm::vec4 want = on ? AppUIManager::kSelectedTextColor : AppUIManager::kDeselectedTextColor;
            for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(color[i].get<float>(), want[i]) << button;
        }
    }

    ShellRig rig;
};

}  // namespace

TEST_F(ShellNavigation, TheBottomBarSwitchesScreensAndShowsTheSelectedButton) {
    ExpectSelected("Home");
    EXPECT_EQ(Title(), "Sequins");
    EXPECT_TRUE(rig.Active("CoinsHolder"));

    rig.Click("Profile");
    // Read without `Settle()`: the bar's buttons switch screens within the click, with no slide.
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"ProfilePanel"});
    ExpectSelected("Profile");
    EXPECT_EQ(Title(), "Profile");
    EXPECT_TRUE(rig.Active("SettingButton"));
    EXPECT_FALSE(rig.Active("CoinsHolder"));

    rig.Click("Home");
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    ExpectSelected("Home");
    EXPECT_EQ(Title(), "Sequins");

    rig.Click("Create");
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"CreatePanel"});
    EXPECT_FALSE(rig.Active("Lower Panel"));
}

TEST_F(ShellNavigation, SettingsSlideInFromHomeAndFromProfileAndGoBackWhereTheyCameFrom) {
    rig.Click("SettingButton");
    // The title changes as the slide begins, whereas the list of screens is read only after it has
    // ended.
    EXPECT_EQ(Title(), "Settings");
    EXPECT_FALSE(rig.Active("Lower Panel"));
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"SettingsPanel"});
    EXPECT_TRUE(rig.Active("BackButton"));
    EXPECT_FALSE(rig.Active("SettingButton"));
    rig.Click("BackButton");
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_EQ(Title(), "Sequins");
    EXPECT_TRUE(rig.Active("Lower Panel"));
    EXPECT_TRUE(rig.Active("CoinsHolder"));

    rig.Click("Profile");
    // The second round starts from the profile, so a back button with a fixed target of home would
    // fail here.
    rig.Click("SettingButton");
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"SettingsPanel"});
    rig.Click("BackButton");
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"ProfilePanel"});
    EXPECT_EQ(Title(), "Profile");
    ExpectSelected("Profile");
}

TEST_F(ShellNavigation, TheSettingsShowTheVersionAndOpenTheTermsPage) {
    rig.Click("SettingButton");
    rig.Settle();
    EXPECT_EQ(rig.Query("VersionText")["text"], shell_test::ShellRig::kVersion);
    rig.Click("TermsButton");
    // Loaded without the rig's overrides, which don't touch the links, so the expected address
    // follows the shipped configuration.
    const engine::Settings shipped =
        engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, {});
    // The rig hands the scene a callback that collects addresses in `openedLinks`; comparing the
    // whole list also proves that one press opens one page.
    EXPECT_EQ(rig.openedLinks, std::vector<std::string>{shipped.GetString("links.termsOfService")});
}

// The chooser on the settings screen offers the configured languages; choosing one stores it and
// the screen's own texts speak it at once.
TEST_F(ShellNavigation, TheLanguageChosenInTheSettingsIsStoredAndTheHeaderSpeaksIt) {
    rig.Click("SettingButton");
    rig.Settle();
    EXPECT_EQ(Title(), "Settings");
    EXPECT_EQ(rig.Query("SelectedText")["text"], "English");
    EXPECT_FALSE(rig.Active("SelectLangaugePanle"));
    rig.Click("MainButton");
    EXPECT_TRUE(rig.Active("SelectLangaugePanle"));
    for (const char* language : {"English", "Arabic", "French", "Spanish", "German"})
        EXPECT_TRUE(rig.world().Find(language)) << language;

    rig.Click("Arabic");
    // Gives the screen's texts frames in which to take up the new language.
    rig.tw.Step(2);
    EXPECT_EQ(rig.tw.services().prefs().GetString("Language"), "Arabic");
    EXPECT_FALSE(rig.Active("SelectLangaugePanle"));
    const std::string title = Title();
    EXPECT_NE(title, "Settings");
    // Checks the script and not the wording, so a changed translation doesn't break the test.
    EXPECT_TRUE(engine::ArabicShaper::HasRightToLeft(title)) << title;
    EXPECT_TRUE(engine::ArabicShaper::HasRightToLeft(rig.Query("SelectedText")["text"].get<std::string>()));
}

// Black within 0.15 s, black for 0.05 s with the screens switched there, back within 0.15 s;
// the bars' buttons stay off until the end.
TEST_F(ShellNavigation, OpeningADesignFadesToBlackSwitchesToPlayAndFadesBack) {
    AppUIManager& ui = rig.ui();
    engine::Image& fade = *ui._fadeImage;
    const double start = rig.world().time().time;
    ui.OpenGame(rig.Design("colors_blue_red"));
    // Checked before any frame has run, so the surface must exist before the fade begins to cover
    // the screen.
    ASSERT_TRUE(rig.scene.wmodel->CurrentSequin) << "the surface is built at once";
    EXPECT_TRUE(fade.enabled());
    // -1 means not reached yet. The three moments are caught in this order, each once, on the
    // first frame that meets its condition.
    double black = -1, leftBlack = -1, clear = -1;
    bool buttonsOffThroughout = true;
    while (ui.fading()) {
        rig.tw.Step();
        const double t = rig.world().time().time - start;
        const float alpha = fade.color().w;
        if (black < 0 && alpha >= 1) {
            black = t;
            EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"}) << "still home on reaching black";
        }
        if (black >= 0 && leftBlack < 0 && alpha < 1) {
            leftBlack = t;
            EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"}) << "play once black lifts";
        }
        if (leftBlack >= 0 && clear < 0 && alpha <= 0) clear = t;
        // `fading()` is asked again because the step above may have ended the fade, and from then
        // on the buttons are allowed to be on.
        if (ui.fading() && (ui._home->interactable() || rig.header()._back2->interactable())) buttonsOffThroughout = false;
        // Ends the loop if the fade never finishes.
        ASSERT_LT(t, 2.0);
    }
    const double frame = engine::kFixedStep;
    ASSERT_GT(black, 0);
    // Times are sampled once per frame, so a moment can be seen up to one frame late; 1e-6 absorbs
    // rounding.
    EXPECT_LE(black, 0.15 + frame + 1e-6);
    EXPECT_GE(leftBlack - black, 0.05 - 1e-6);
    // The last step of the way in, the 0.05 s, the action's 0.01 s: each ends on a frame.
    EXPECT_LE(leftBlack - black, 0.05 + 0.01 + 3 * frame + 1e-6);
    EXPECT_LE(clear - leftBlack, 0.15 + frame + 1e-6);
    EXPECT_TRUE(buttonsOffThroughout);
    EXPECT_FALSE(fade.enabled());
    EXPECT_TRUE(ui._home->interactable());
    EXPECT_TRUE(rig.header()._back2->interactable());
    EXPECT_TRUE(ui.inGame());
    EXPECT_TRUE(rig.Active("BackButton 2"));
    EXPECT_FALSE(rig.Active("Lower Panel"));
}

TEST_F(ShellNavigation, ACreatedDesignPlaysAndLeavingPlayLandsOnTheProfile) {
    rig.Click("Create");
    ASSERT_EQ(rig.ActiveScreens(), std::vector<std::string>{"CreatePanel"});
    // Set before the finish action runs, because the design made there takes its cut-out from the
    // model.
    rig.scene.rmodel->SetCutOut("Heart");
    // The wizard's last step runs the finish action the screen manager gave it.
    CreatePanel& create = *rig.ui()._createPanel;
    // Stops the test here if the screen manager has not set the action, before it is called.
    ASSERT_TRUE(create._openGame);
    create._openGame();
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
    // False marks a design of the user's own. Leaving such a design leads to the profile, while a
    // catalogue design leads back to home.
    EXPECT_FALSE(rig.ui().currentSequinJson.deafult);
    EXPECT_EQ(rig.ui().currentSequinJson.CutoutImage, "Heart");
    EXPECT_EQ(rig.scene.rmodel->SequinProfile.size(), 1u);

    rig.Click("BackButton 2");
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"ProfilePanel"});
    EXPECT_EQ(Title(), "Profile");
    ExpectSelected("Profile");
    EXPECT_TRUE(rig.Active("Lower Panel"));
    EXPECT_FALSE(rig.ui().inGame());
    EXPECT_FALSE(rig.scene.rmodel->_categoryStats) << "own designs add no catalogue statistics";
}

TEST_F(ShellNavigation, LeavingACatalogueDesignRecordsItsTimeRoundedUp) {
    AppUIManager& ui = rig.ui();
    ui.OpenGame(rig.Design("colors_sunny"));
    rig.Settle();
    rig.tw.StepSeconds(2.2);
    // Read before leaving, and taken from the shell's own counter, since play may already have
    // counted time before the 2.2 s were stepped.
    const float played = ui._inGameTime;
    ASSERT_TRUE(rig.header()._back2->Press());
    // The statistics are there as soon as the press returns, before the fade back has run.
    ASSERT_TRUE(rig.scene.rmodel->_categoryStats);
    const std::vector<CategoryStats>& holder = rig.scene.rmodel->_categoryStats->holder;
    ASSERT_EQ(holder.size(), 1u);
    EXPECT_EQ(holder[0].identifier, "colors_sunny");
    // A counter at 2.2 is stored as 3, where cutting off or rounding to the nearest would give 2.
    EXPECT_EQ(holder[0].time_spent, static_cast<int>(std::ceil(played)));
    EXPECT_FALSE(ui.inGame());
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
}

TEST_F(ShellNavigation, UserActionsAreTracedWithTheDeviceIdentifierOnlyWhileDebugging) {
    for (const bool debugging : {false, true}) {
        SCOPED_TRACE(debugging);
        engine::Log::SetDebugEnabled(debugging);
        // Declared inside the loop, so each turn searches only its own lines and the quiet turn
        // can't affect the debugging one.
        testing_support::LogCapture log;
        rig.ui().OpenGame(rig.Design("colors_mint"));
        rig.Settle();
        ASSERT_TRUE(rig.header()._back2->Press());
        rig.Settle();
        rig.Click("Create");
        rig.ui()._createPanel->_openHome();  // the wizard's way home
        const std::vector<std::string> traces = {
            "on_slime_clicked: device-7 slime.ID colors_mint Category: colors",
            "on_start_playing_with_slime: device-7 slime.ID colors_mint Category: colors",
            "on_stop_playing_with_sequin: device-7 slime.ID colors_mint Category: colors",
            "on_create_slime_clicked device-7"};
        // One comparison covers both turns: a trace must be absent with debugging off and present
        // with it on.
        for (const std::string& trace : traces) EXPECT_EQ(log.Contains(trace), debugging) << trace;
    }
    // Restores the quiet state for the tests that run after this one in the same process.
    engine::Log::SetDebugEnabled(false);
}

// Create opened as an operation rather than by the bar's button, and a design of the user's own:
// each traced once, with the device identifier, and only while debugging.
TEST_F(ShellNavigation, OpenCreateAndAnOwnDesignAreTracedWithTheDeviceIdentifier) {
    // A catalogue design is copied and turned into an own one by its flag and ID, which spares a
    // trip through the wizard.
    SequinJson own = rig.Design("colors_mint");
    own.deafult = false;
    own.ID = "own_3";
    for (const bool debugging : {false, true}) {
        SCOPED_TRACE(debugging);
        engine::Log::SetDebugEnabled(debugging);
        testing_support::LogCapture log;
        rig.ui().OpenCreate();
        rig.Settle();
        rig.ui()._createPanel->_openHome();
        rig.Settle();
        rig.ui().OpenWithoutAnimation(own);
        const auto count = [&log](const std::string& text) {
            // Counts matching lines, so a trace written twice fails where a plain search would
            // still pass.
            return std::count_if(log.lines().begin(), log.lines().end(),
                                 [&text](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        const int expected = debugging ? 1 : 0;
        EXPECT_EQ(count("on_create_slime_clicked device-7"), expected);
        EXPECT_EQ(count("on_slime_clicked_own: device-7 slime.ID own_3"), expected);
        EXPECT_EQ(count("on_start_playing_with_slime: device-7 slime.ID own_3"), expected);
        // The colon and space matter: without them the text would also match the
        // on_slime_clicked_own line.
        EXPECT_EQ(count("on_slime_clicked: "), 0) << "an own design is not a catalogue click";
    }
    engine::Log::SetDebugEnabled(false);
}

TEST_F(ShellNavigation, CoinCountersShowTheBalanceAndAMissingCounterHidesTheCoinsWithOneWarning) {
    rig.ui().SetCoinText(1234);
    EXPECT_EQ(rig.Query("CoinText")["text"], "1234");

    rig.ui().coinList.clear();
    // Starts after the list is emptied, so it holds just what the two header calls below write.
    testing_support::LogCapture log;
    rig.ui().SetHomeHeader();
    rig.ui().CloseSettings();
    EXPECT_FALSE(rig.Active("CoinsHolder"));
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("coinList") != std::string::npos ? 1 : 0;
    // Two calls run without a counter, yet one line is expected in total; a warning from each
    // would make 2.
    EXPECT_EQ(warnings, 1);
}

TEST(ShellDialog, TheMessageDialogIsSizedInInchesAndNarrowedOnANarrowScreen) {
    struct Case {
        int width;
        glm::vec2 pixels;
    };
    // 160 dpi: 2 × 1.25 inches is 320 × 200 pixels; a screen of 1.5 inches keeps half an inch free.
    for (const Case c : {Case{540, {320, 200}}, Case{240, {160, 200}}}) {
        SCOPED_TRACE(c.width);
        // The dpi stays at the rig's default of 160. At 540 pixels the screen is 3.375 inches
        // wide, and less half an inch that leaves 2.875, so the 2 inch dialog keeps its width. At
        // 240 pixels only 1 inch is left, which is 160 pixels.
        ShellRig rig({.width = c.width, .height = 800});
        rig.StartUp();
        rig.ui().OpenDynamicPanel("Quit", "Are you sure you want to quit the game?", "OK", AppUIManager::kDialogSize);
        rig.Settle();
        const ordered_json rect = rig.Run(R"({"cmd":"query","path":"SequinApp/View/Canvas/DynamicPanel/Panel"})")["rect"];
        // Elements 2 and 3 of the rect are width and height; the height stays at 200 in both
        // cases, as only the width is narrowed.
        EXPECT_NEAR(rect[2].get<float>(), c.pixels.x, 0.5f);
        EXPECT_NEAR(rect[3].get<float>(), c.pixels.y, 0.5f);
    }
}
