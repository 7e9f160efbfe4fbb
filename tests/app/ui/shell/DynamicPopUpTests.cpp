// The message dialog: its three OpenPopUp forms with localised keys, the confirm and close
// buttons pressed as a user presses them, the back key, and reuse with other keys.
#include "app/ui/shell/DialogCard.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/app/i18n/LanguageFixture.h"

#include <gtest/gtest.h>

namespace {

// Opens the message dialog on a test canvas and checks its texts, its buttons and its closing. The
// fixture writes an English table, loads it and builds the dialog. A test then activates the
// dialog, calls one of the OpenPopUp forms, adds listeners to the event it gets and lets the
// animation run before it presses a button. Results are read from the dialog's own fields, its
// active state and the static PopUpPanel::popUpOpened, which follows the pop-up that is open.
class DynamicPopUpTest : public ::testing::Test {
protected:
    // The table has to be written before LoadLocalizedText reads it. The key "QuitQuestion"
    // differs from its sentence, so seeing the sentence proves a translation, which "Quit" or
    // "Yes" alone could not.
    DynamicPopUpTest() {
        rig.tables.Write("English", i18n_test::Table("English", {{"Quit", "Quit"},
                                                                 {"QuitQuestion", "Are you sure you want to quit?"},
                                                                 {"Yes", "Yes"},
                                                                 {"Cancel", "Cancel"},
                                                                 {"Delete", "Delete"}}));
        rig.manager->LoadLocalizedText("English");
        engine::GameObject& canvas = engine::UiObject::CreateCanvas(rig.test.world());
        dialog = &DialogCard::MakeDynamicPopUp(canvas);
    }

    // As the screen manager opens it: activate, then set it up.
    DynamicPopUp::ClickEvent& Open(const std::string& title = "Quit", const std::string& info = "QuitQuestion") {
        dialog->gameObject().SetActive(true);
        // The event handed back is the confirm button's. It already holds the dialog's own closing
        // listener, so a caller's listener is added beside that one.
        return dialog->OpenPopUp(title, info, "Yes");
    }
    bool Shown() const { return dialog->gameObject().activeSelf(); }
    // Half a second outlasts the opening and closing animations, so the scale and the active state
    // are final afterwards.
    void Settle() { rig.test.StepSeconds(0.5); }

    i18n_test::LanguageRig rig;
    DynamicPopUp* dialog = nullptr;
};

}  // namespace

TEST_F(DynamicPopUpTest, ShowsTheTranslationsOfItsKeys) {
    Open();
    Settle();
    EXPECT_EQ(dialog->_title->text(), "Quit");
    EXPECT_EQ(dialog->_info->text(), "Are you sure you want to quit?");
    EXPECT_EQ(dialog->_okText->text(), "Yes");
    EXPECT_TRUE(dialog->_backButton->gameObject().activeSelf());
    // A scale of 1 means the opening animation has reached its end.
    EXPECT_NEAR(dialog->Body()->transform().localScale().x, 1, 1e-5f);
}

TEST_F(DynamicPopUpTest, ConfirmClosesThePopUpAndRunsTheCallersAction) {
    int confirmed = 0;
    Open().AddListener([&] { ++confirmed; });
    Settle();
    ASSERT_TRUE(dialog->_okayButton->Press());
    // The caller's action runs within the press itself, while the closing needs the further Settle
    // before the dialog is inactive.
    EXPECT_EQ(confirmed, 1);
    Settle();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PopUpPanel::popUpOpened, nullptr);
}

TEST_F(DynamicPopUpTest, ACallerThatRemovesTheListenersKeepsItOpen) {
    int confirmed = 0;
    DynamicPopUp::ClickEvent& ok = Open();
    // This also removes the dialog's own closing listener, so the press runs the counter and
    // nothing closes the dialog.
    ok.RemoveAllListeners();
    ok.AddListener([&] { ++confirmed; });
    Settle();
    dialog->_okayButton->Press();
    Settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Shown());
}

TEST_F(DynamicPopUpTest, ReopeningDropsThePreviousCallersActions) {
    int first = 0, second = 0;
    Open().AddListener([&] { ++first; });
    Settle();
    dialog->_okayButton->Press();
    Settle();
    Open("Delete").AddListener([&] { ++second; });
    Settle();
    EXPECT_EQ(dialog->_title->text(), "Delete");
    dialog->_okayButton->Press();
    // The first counter stays at 1. Had the second OpenPopUp kept the old listener, this press
    // would have raised it to 2.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DynamicPopUpTest, TheSecondFormHandsOutTheCloseButton) {
    dialog->gameObject().SetActive(true);
    engine::GameObject* close = nullptr;
    // The type of the fourth argument picks the form: a GameObject pointer receives the close
    // button's object, a ClickEvent pointer its click event.
    dialog->OpenPopUp("Quit", "QuitQuestion", "Yes", close);
    ASSERT_EQ(close, &dialog->_backButton->gameObject());
    Settle();
    close->GetComponent<engine::Button>()->Press();
    Settle();
    EXPECT_FALSE(Shown());
}

TEST_F(DynamicPopUpTest, TheThirdFormAppendsTheUntranslatedTextAndHandsOutTheCloseEvent) {
    dialog->gameObject().SetActive(true);
    DynamicPopUp::ClickEvent* closeEvent = nullptr;
    int cancelled = 0;
    // The extra text is joined on as it stands, so its leading space is what separates it from the
    // translated sentence.
    dialog->OpenPopUp("Delete", "QuitQuestion", "Yes", closeEvent, " My heart");
    ASSERT_EQ(closeEvent, &dialog->_backButton->onClick);
    closeEvent->AddListener([&] { ++cancelled; });
    EXPECT_EQ(dialog->_info->text(), "Are you sure you want to quit? My heart");
    EXPECT_EQ(dialog->_title->text(), "Delete") << "the extra text goes on the body only";
    Settle();

    // The back key presses the close button: the pop-up closes and the caller hears it.
    dialog->InvokeBackEvent();
    Settle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(Shown());

    // The next opening without an extra text shows none.
    Open();
    EXPECT_EQ(dialog->_info->text(), "Are you sure you want to quit?");
}

TEST_F(DynamicPopUpTest, AKeyWithoutTranslationShowsTheKey) {
    Open("No such title");
    EXPECT_EQ(dialog->_title->text(), "No such title");
    EXPECT_EQ(dialog->_okText->text(), "Yes");
}

TEST_F(DynamicPopUpTest, OpensAtOnceEvenOverAnotherPopUp) {
    engine::GameObject& other = engine::UiObject::Create(rig.test.world(), "RatePanel");
    engine::UiObject::Create(rig.test.world(), "Panel", &other);
    other.AddComponent<PopUpPanel>();
    // Adding the component to an active object registers it at once, so the dialog below opens
    // while another pop-up holds the slot.
    ASSERT_EQ(PopUpPanel::popUpOpened, &other);

    Open();
    Settle();
    EXPECT_NEAR(dialog->Body()->transform().localScale().x, 1, 1e-5f);
    // The dialog takes the slot over although the other panel was never closed.
    EXPECT_EQ(PopUpPanel::popUpOpened, &dialog->gameObject());
}
