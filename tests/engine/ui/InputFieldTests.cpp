// The one-line text input: focus, typing, editing keys, end of edit, caret and sliding text.
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// A field 280 × 48 centred at (270, 480).
struct FieldScene : UiTestScene {
    // The listeners capture `this`, so the scene must stay where it was built: a copy's field
    // would still report into the first object's lists.
    FieldScene() {
        // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(TtfTextRasterizer::InstallDefault());
        field = &Widgets::MakeInputField(canvasObject, "InputFieldName", "Your name");
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(std::move(s)); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(std::move(s)); });
        events().onTextInputRequested.AddListener([this](bool open) { requests.push_back(open); });
    }
    EventSystem& events() { return *EventSystem::Of(tw.world()); }
    // Press and release each get their own step, so the press is handled before the release
    // arrives.
    void Tap(glm::vec2 at) {
        tw.Touch(0, TouchPhase::Began, at);
        tw.Step();
        tw.Touch(0, TouchPhase::Ended, at);
        tw.Step();
    }
    // Text goes through the event system rather than straight to the field, so it only lands if
    // the field has focus. The step delivers it before the test looks.
    void Type(std::string_view s) {
        events().QueueText(s);
        tw.Step();
    }
    void Key(TextKey k) {
        events().QueueKey(k);
        tw.Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    std::vector<bool> requests;
};

}  // namespace

TEST(InputField, ClickFocusesAndOpensTextEntry) {
    FieldScene s;
    s.Type("ignored");  // nothing has focus yet
    EXPECT_EQ(s.field->text(), "");
    s.Tap({270, 480});
    EXPECT_TRUE(s.field->isFocused());
    EXPECT_EQ(s.events().currentSelected(), &s.field->gameObject());
    EXPECT_EQ(s.requests, std::vector<bool>{true});
}

TEST(InputField, TypingStaysOnOneLineAndEditsAtTheCaret) {
    FieldScene s;
    s.Tap({270, 480});
    // The line break is dropped and the text on both sides of it is kept.
    s.Type("ab\ncd");
    EXPECT_EQ(s.field->text(), "abcd");
    s.Key(TextKey::Backspace);
    EXPECT_EQ(s.field->text(), "abc");
    // Two steps back from the end of "abc" leave the caret after "a", where "é" then goes in.
    s.Key(TextKey::Left);
    s.Key(TextKey::Left);
    s.Type("é");
    EXPECT_EQ(s.field->text(), "aébc");
    // The caret crosses both bytes of "é" in one step and stands between "a" and "é", so Backspace
    // takes the "a" and Delete then takes the "é".
    s.Key(TextKey::Left);
    s.Key(TextKey::Backspace);  // a whole two-byte character
    EXPECT_EQ(s.field->text(), "ébc");
    s.Key(TextKey::Delete);
    EXPECT_EQ(s.field->text(), "bc");
    // One entry per edit, holding the text as stored; caret moves add none.
    EXPECT_EQ(s.changes, (std::vector<std::string>{"abcd", "abc", "aébc", "ébc", "bc"}));
}

TEST(InputField, EnterOrAPressElsewhereEndsTheEdit) {
    {
        FieldScene s;
        s.Tap({270, 480});
        s.Type("Reviz");
        s.Key(TextKey::Enter);
        EXPECT_FALSE(s.field->isFocused());
        EXPECT_EQ(s.ends, std::vector<std::string>{"Reviz"});
        EXPECT_EQ(s.requests, (std::vector<bool>{true, false}));
        s.Type("more");
        EXPECT_EQ(s.field->text(), "Reviz");
    }
    {
        FieldScene s;
        s.Tap({270, 480});
        s.Type("x");
        // The field covers y 456…504, so this press falls well below it.
        s.Tap({270, 100});
        EXPECT_EQ(s.ends, std::vector<std::string>{"x"});
        EXPECT_FALSE(s.events().textInputOpen());
    }
}

TEST(InputField, CharacterLimitCountsCharacters) {
    FieldScene s;
    s.field->characterLimit = 3;
    s.Tap({270, 480});
    // The three characters that fit take 1 + 2 + 3 = 6 bytes. The excess is cut off; the input is
    // not refused as a whole.
    s.Type("aé€def");
    EXPECT_EQ(s.field->text(), "aé€");
}

TEST(InputField, PlaceholderShowsWhileEmptyAndTheCaretFollowsTheText) {
    FieldScene s;
    Graphic& placeholder = *s.field->gameObject().GetComponentInChildren<Text>();
    ASSERT_EQ(placeholder.gameObject().name(), "Placeholder");
    s.tw.Step();
    EXPECT_EQ(placeholder.tint().w, 1);
    s.Tap({270, 480});
    // The caret is a child of the text's object, so it moves along when the text slides.
    auto* caret = RectTransform::Of(*s.field->textComponent()->gameObject().GetChild(0));
    const float before = caret->anchoredPosition().x;
    s.Type("Hello");
    EXPECT_EQ(placeholder.tint().w, 0);
    EXPECT_EQ(s.field->textComponent()->text(), "Hello");
    EXPECT_GT(caret->anchoredPosition().x, before + 20);
    // A text wider than the field slides left to keep the caret in view.
    s.Type(" and a great deal more text than fits");
    // A negative left offset means the text's left edge has moved out past its parent area.
    EXPECT_LT(RectTransform::Of(s.field->textComponent()->gameObject())->offsetMin().x, 0);
    const Rect area = UiTestScene::WorldRect(*s.field->textComponent()->gameObject().parent());
    const Rect caretRect = caret->WorldRect();
    EXPECT_LE(caretRect.center().x, area.x + area.width);
}

TEST(InputField, NonInteractableFieldTakesNoFocus) {
    FieldScene s;
    s.field->SetInteractable(false);
    s.Tap({270, 480});
    EXPECT_FALSE(s.field->isFocused());
}
