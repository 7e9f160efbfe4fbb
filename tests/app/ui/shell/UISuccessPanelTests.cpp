// The naming dialog: the name typed becomes the design's name, the close button finishes once
// per opening, and closing runs the header's next step and the rating prompt.
#include "app/ui/shell/UISuccessPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the dialog through its real input field and button. The fixture creates both before it
// adds the component, then sets the callbacks before Init, and each callback appends to the one
// list in calls. A test can so check which callbacks ran, how often and in what order.
class NamingDialog : public ::testing::Test {
protected:
    NamingDialog() {
        engine::GameObject& root = s.Make("FinishPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        input = &engine::Widgets::MakeInputField(root, "InputFieldName", "Design name");
        close = &engine::Widgets::MakeButton(root, "CloseButton", "Save");
        dialog = &root.AddComponent<UISuccessPanel>();
        dialog->setName = [this](const std::string& name) { calls.push_back("name " + name); };
        dialog->openRateUsAfterCreating = [this] { calls.push_back("rate"); };
        dialog->headerNext = [this] { calls.push_back("next"); };
        dialog->Init([this] { calls.push_back("profile"); });
    }
    bool Shown() const { return dialog->gameObject().activeSelf(); }

    ui_test::UiTestScene s;
    engine::InputField* input = nullptr;
    engine::Button* close = nullptr;
    UISuccessPanel* dialog = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(NamingDialog, OpensEmptyAndFocusedAndNamesTheDesignWhenTheEditEnds) {
    EXPECT_FALSE(Shown());
    // Old text is put in first, so the empty field after OpenPanel proves a reset and not just a
    // fresh field.
    input->SetText("old");
    dialog->OpenPanel();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(input->isFocused());

    input->OnTextInput("Starry night");
    input->DeactivateInputField();
    EXPECT_EQ(calls, (std::vector<std::string>{"name Starry night", "rate"}));
}

TEST_F(NamingDialog, TheCloseButtonFinishesOncePerOpening) {
    dialog->OpenPanel();
    input->DeactivateInputField();
    // Drops whatever the end of the edit recorded, so the list below holds only what the close
    // button causes.
    calls.clear();
    EXPECT_TRUE(close->Press());
    EXPECT_FALSE(close->Press()) << "not interactable after the first press";
    // Invoking onClick directly goes round Press, so the single "profile" shows that the handler
    // itself ignores a second click.
    close->onClick.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"profile"});

    dialog->ForceClose();
    dialog->OpenPanel();
    // The new opening makes the button usable again, which adds the second "profile".
    EXPECT_TRUE(close->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"profile", "profile"}));
}

TEST_F(NamingDialog, ClosingRunsTheNextStepAndTheRatingPromptThenHides) {
    dialog->OpenPanel();
    input->DeactivateInputField();
    calls.clear();
    dialog->ClosePanel();
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "rate"}));
    EXPECT_FALSE(Shown());
}
