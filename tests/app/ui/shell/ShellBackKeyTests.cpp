// The device's back key across the shell, in the header's order: the open dialog first (by the
// pop-up register, whichever dialog it is, pressing its own close control), the naming dialog,
// the header's back buttons, then the screen manager (profile goes home, home asks to quit).
// Pressed during a slide or a fade it goes to the screen manager and never leaves two screens on.
#include "app/ui/shell/PopUpPanel.h"
#include "app/ui/shell/UISuccessPanel.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiObject.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

using shell_test::ShellOptions;
using shell_test::ShellRig;

namespace {

class ShellBackKey : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.StartUp(); }

    // The quit question as shown: its title and body in English.
    void ExpectQuitQuestion() {
        EXPECT_TRUE(rig.Active("DynamicPanel"));
        EXPECT_EQ(rig.Query("TitleText")["text"], "Quit");
        EXPECT_EQ(rig.Query("InfoText")["text"], "Are you sure you want to quit?");
    }

    ShellRig rig;
};

}  // namespace

TEST_F(ShellBackKey, OnHomeItAsksToQuitAndClosingTheQuestionStaysOnHome) {
    rig.BackKey();
    rig.Settle();
    ExpectQuitQuestion();
    rig.Click("CloseButton");
    rig.WaitActive("DynamicPanel", false);
    EXPECT_FALSE(rig.world().quitRequested());
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});

    rig.BackKey();
    rig.Settle();
    ExpectQuitQuestion();
    rig.Click("OKButton");
    EXPECT_TRUE(rig.world().quitRequested());
}

TEST_F(ShellBackKey, WithTheMessageDialogOpenItClosesTheDialogAndTheScreenStays) {
    rig.Click("Profile");
    int closed = 0;
    DynamicPopUp::ClickEvent* closeEvent = nullptr;
    rig.ui().OpenDynamicPanel("Failed", "Sorry Not enough credits", "OK", AppUIManager::kDialogSize, closeEvent, "");
    ASSERT_TRUE(closeEvent);
    closeEvent->AddListener([&closed] { ++closed; });
    rig.Settle();
    rig.BackKey();
    rig.WaitActive("DynamicPanel", false);
    EXPECT_EQ(closed, 1) << "the close button's listeners ran once";
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"ProfilePanel"});
    EXPECT_FALSE(rig.world().quitRequested());
}

TEST_F(ShellBackKey, ADailyDialogIsClosedByTheKeyInsteadOfTheScreenBehindIt) {
    for (const char* dialog : {"DailyBonus", "RevizOfTheDay", "RatePanel"}) {
        SCOPED_TRACE(dialog);
        rig.world().Find(dialog)->SetActive(true);
        rig.Settle();
        ASSERT_EQ(PopUpPanel::popUpOpened, rig.world().Find(dialog));
        rig.BackKey();
        rig.WaitActive(dialog, false);
        EXPECT_FALSE(rig.Active("DynamicPanel")) << "no quit question behind the dialog";
        EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    }
}

TEST_F(ShellBackKey, OnTheProfileItGoesHome) {
    rig.Click("Profile");
    rig.BackKey();
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_FALSE(rig.Active("DynamicPanel"));
}

TEST_F(ShellBackKey, OnSettingsItPressesTheHeadersBackButton) {
    rig.Click("SettingButton");
    rig.Settle();
    rig.BackKey();
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
}

TEST_F(ShellBackKey, DuringPlayItLeavesThePlayScreenThroughTheRoundBackButton) {
    rig.ui().OpenGame(rig.Design("colors_sunny"));
    rig.Settle();
    rig.BackKey();
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_FALSE(rig.ui().inGame());
}

TEST_F(ShellBackKey, DuringASlideFromTheProfileToSettingsItEndsOnHomeAlone) {
    rig.Click("Profile");
    rig.Click("SettingButton");
    ASSERT_TRUE(rig.ui()._settingsPanel->isSliding());
    rig.BackKey();
    EXPECT_FALSE(rig.Active("DynamicPanel"));
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_TRUE(rig.Active("Lower Panel"));
    EXPECT_TRUE(rig.Active("SettingButton")) << "the home header";
}

TEST_F(ShellBackKey, DuringTheFadeToPlayItAsksToQuitAndPlayStillOpensAlone) {
    rig.ui().OpenGame(rig.Design("colors_grape"));
    rig.tw.Step(2);
    ASSERT_TRUE(rig.ui().fading());
    rig.BackKey();
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
    EXPECT_TRUE(rig.Active("DynamicPanel"));
    // The first play has unfolded the play screen's menu, whose decorations hold a "CloseButton" too.
    rig.Run(R"({"cmd":"click","path":"SequinApp/View/Canvas/DynamicPanel/Panel/Buttons/CloseButton"})");
    rig.WaitActive("DynamicPanel", false);
    EXPECT_TRUE(rig.ui().inGame());
}

TEST(ShellBackKeyNaming, WhileTheNamingDialogIsOpenItDoesNothing) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    // The create wizard's naming dialog; the header finds it at start.
    ShellRig withDialog;
    engine::GameObject& dialog = *withDialog.world().Find("FinishPanel");
    withDialog.StartUp();
    ASSERT_EQ(withDialog.header()._namingDialog.get(), dialog.GetComponent<UISuccessPanel>());
    withDialog.Click("Create");
    dialog.SetActive(true);
    withDialog.BackKey();
    withDialog.Settle();
    EXPECT_EQ(withDialog.ActiveScreens(), std::vector<std::string>{"CreatePanel"});
    // Without the dialog the key presses the header's back button: the create screen goes home.
    dialog.SetActive(false);
    withDialog.BackKey();
    withDialog.Settle();
    EXPECT_EQ(withDialog.ActiveScreens(), std::vector<std::string>{"HomePanel"});
}
