// Localised texts: what they show for a translated, a missing and an empty key, when they
// refresh (activation, first frame, language change while active), right-to-left shaping and
// line spacing, and the controller's "App.Language" branch that drives a change.
#include "tests/app/i18n/LanguageFixture.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinController.h"
#include "engine/core/Log.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace i18n_test {
namespace {

using testing_support::LogCapture;

// Builds the expected string with the engine's own shaper, so the tests check that the right
// logical text was shaped as a whole, right to left, and not how single letters are joined.
std::string ShapedArabic(const std::string& logical) {
    return engine::ArabicShaper::Shape(logical, engine::ArabicShaper::Direction::RightToLeft);
}

// Adds the controller to the manager's object and loads English, so texts added later start out
// translated. The world owns both components; the pointers here are valid only as long as the rig.
struct ControllerRig : LanguageRig {
    SequinController* controller = nullptr;
    ControllerRig() {
        controller = &manager->gameObject().AddComponent<SequinController>();
        manager->LoadLocalizedText("English");
    }
    // Sends the name as the single datum, straight to the controller. The tests check the result
    // without stepping a frame, so the whole change must happen within this call.
    void ChangeLanguage(const std::string& name) {
        controller->OnNotification(SequinNotifications::ChangeLanguage, nullptr, {name});
    }
};

// AddText sets the key and the extra text while the object is inactive and activates it last, so
// the refresh on activation sees both. No frame is stepped. The extra text brings its own leading
// space, as nothing is put between the two parts.
TEST(LocalizedText, ShowsTheTranslationFollowedByTheExtraTextWhenItBecomesActive) {
    LanguageRig rig;
    rig.manager->LoadLocalizedText("English");
    LocalizedText& title = rig.AddText("Title", "placeholder", " 500 Coins!");
    EXPECT_EQ(LanguageRig::TextOf(title).text(), "Sequins 500 Coins!");
    EXPECT_EQ(LanguageRig::TextOf(title).lineSpacing, 1);
}

// An empty key is not a missing one: a missing key falls back to the widget's own text, an empty
// key blanks the widget. The check is repeated after a frame to cover the first-frame refresh as
// well.
TEST(LocalizedText, AnEmptyKeyShowsNothingEvenWithAnExtraText) {
    LanguageRig rig;
    rig.manager->LoadLocalizedText("English");
    LocalizedText& text = rig.AddText("", "placeholder", " 5 coins?");
    EXPECT_EQ(LanguageRig::TextOf(text).text(), "");
    rig.test.Step();
    EXPECT_EQ(LanguageRig::TextOf(text).text(), "");
}

// The manager's placeholder replaces the widget's own text here; keeping the own text is for keys
// that a loaded table lacks.
TEST(LocalizedText, BeforeAnyLoadShowsNotInitialized) {
    LanguageRig rig;
    LocalizedText& text = rig.AddText("Quit", "placeholder");
    EXPECT_EQ(LanguageRig::TextOf(text).text(), "Not Initialized");
}

// This world has no manager, so the static instance must be null, which relies on earlier worlds
// having cleared it. Neither the direct call nor the first frame may touch the widget.
TEST(LocalizedText, DoesNothingWithoutAManager) {
    testing_support::TestWorld test;
    engine::GameObject& object = engine::UiObject::Create(test.world(), "Text");
    object.AddComponent<engine::Text>().SetText("as it was");
    auto& text = object.AddComponent<LocalizedText>();
    text.key = "Quit";
    text.LocalizeText();
    test.Step();
    EXPECT_EQ(object.GetComponent<engine::Text>()->text(), "as it was");
}

// A key the table lacks showed the widget's previous text plus the extra text, so every
// refresh appended the extra text once more.
TEST(LocalizedText, AMissingKeyShowsTheOwnTextAndTheExtraTextOnceHoweverOftenItRefreshes) {
    ControllerRig rig;
    LocalizedText& withOwn = rig.AddText("No Such Key", "Hello", " 5");
    LocalizedText& withoutOwn = rig.AddText("No Such Key", "", "!");
    // Refreshes come by every route: on activation, by these direct calls, on the first frame and
    // by two language changes. Text built from what the widget shows at the time would grow to
    // "Hello 5 5" on the second one.
    for (int i = 0; i < 3; ++i) {
        withOwn.LocalizeText();
        withoutOwn.LocalizeText();
    }
    rig.test.Step(2);
    rig.ChangeLanguage("Arabic");
    rig.ChangeLanguage("English");
    // The own text is remembered from before the first refresh: "Hello" and " 5" give "Hello 5".
    // With no own text the key itself stands in, so "No Such Key" and "!" give "No Such Key!".
    EXPECT_EQ(LanguageRig::TextOf(withOwn).text(), "Hello 5");
    EXPECT_EQ(LanguageRig::TextOf(withoutOwn).text(), "No Such Key!");
}

TEST(LocalizedText, AMissingKeyIsTracedWithItsObjectWhileDebugTracesAreOn) {
    ControllerRig rig;
    LogCapture log;
    // Traces go on before the text is added, because the refresh on activation writes the line.
    // The name in brackets is the one AddText gives the object, "Text " and the key.
    engine::Log::SetDebugEnabled(true);
    rig.AddText("No Such Key", "Hello");
    engine::Log::SetDebugEnabled(false);
    EXPECT_TRUE(log.Contains("debug: Localized text not found key \"No Such Key\" [Text No Such Key]"))
        << testing::PrintToString(log.lines());
}

// Activation has already shown "Quit", so only a second refresh on the first frame can pick up the
// new key.
TEST(LocalizedText, RefreshesOnItsFirstFrame) {
    ControllerRig rig;
    LocalizedText& text = rig.AddText("Quit");
    text.key = "Title";  // changed without a refresh of its own
    rig.test.Step();
    EXPECT_EQ(LanguageRig::TextOf(text).text(), "Sequins");
}

TEST(LocalizedText, AKeyChangedByItsOwnerShowsAtTheNextLocalize) {
    ControllerRig rig;
    LocalizedText& body = rig.AddText("Quit");
    // The first frame is used up here, so the new key and extra text below can be shown only by
    // the explicit LocalizeText call.
    rig.test.Step();
    body.key = "Title";
    body.extraText = " 20 coins?";
    body.LocalizeText();
    EXPECT_EQ(LanguageRig::TextOf(body).text(), "Sequins 20 coins?");
}

TEST(LanguageChange, RefreshesEveryActiveTextOnceWithShapedArabicWithinTheNotification) {
    ControllerRig rig;
    LocalizedText& quit = rig.AddText("Quit");
    LocalizedText& title = rig.AddText("Title", "", " 3");
    LocalizedText& missing = rig.AddText("No Such Key", "Own");
    LocalizedText& hidden = rig.AddText("Quit");
    rig.test.Step();
    hidden.gameObject().SetActive(false);
    // Three of the four: hiding a text takes it off the event, while one with a missing key still
    // listens.
    EXPECT_EQ(SequinController::OnLanguageChanged.ListenerCount(), 3u);

    // The capture starts after the setup, so the count of traces below covers the language change
    // alone.
    LogCapture log;
    engine::Log::SetDebugEnabled(true);
    rig.ChangeLanguage("Arabic");
    engine::Log::SetDebugEnabled(false);

    EXPECT_EQ(rig.manager->LanguageName, "Arabic");
    EXPECT_EQ(LanguageRig::TextOf(quit).text(), ShapedArabic("خروج"));
    // The extra number is shaped with the sentence: it reads after it, on its left.
    EXPECT_EQ(LanguageRig::TextOf(title).text(), ShapedArabic("ترتر لامع 3"));
    // The shaped text is in drawing order, left to right, so the number that ends the sentence
    // comes first. Cutting two bytes is sound here because "3" and the space take one byte each,
    // unlike the Arabic letters.
    EXPECT_EQ(LanguageRig::TextOf(title).text().substr(0, 2), "3 ");
    EXPECT_NE(LanguageRig::TextOf(quit).text(), "خروج");  // shaping changed the letters
    EXPECT_EQ(LanguageRig::TextOf(quit).source(), "خروج");  // the logical text stays readable
    // Line spacing carries the direction as its sign: -1 while a right-to-left table is shown, and
    // 1 again after the change back to English.
    EXPECT_EQ(LanguageRig::TextOf(quit).lineSpacing, -1);
    EXPECT_EQ(LanguageRig::TextOf(title).lineSpacing, -1);
    EXPECT_EQ(LanguageRig::TextOf(missing).text(), "Own");
    // The one text whose refresh leaves a trace refreshed exactly once.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("No Such Key") != std::string::npos; }),
              1);
    // Inactive texts refresh when they are shown again.
    EXPECT_EQ(LanguageRig::TextOf(hidden).text(), "Quit");
    // Activation alone brings the hidden text up to date; no further notification is sent.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(LanguageRig::TextOf(hidden).text(), ShapedArabic("خروج"));

    rig.ChangeLanguage("English");
    EXPECT_EQ(LanguageRig::TextOf(quit).text(), "Quit");
    EXPECT_EQ(LanguageRig::TextOf(quit).lineSpacing, 1);
}

// The manager loads the table whether or not a text listens. The hidden text keeps its old words
// because it left the event when it was hidden.
TEST(LanguageChange, WithNoTextActiveOnlyReloadsTheTable) {
    ControllerRig rig;
    LocalizedText& hidden = rig.AddText("Quit");
    hidden.gameObject().SetActive(false);
    rig.ChangeLanguage("Arabic");
    EXPECT_EQ(rig.manager->LoadedLanguage(), "Arabic");
    EXPECT_EQ(SequinController::OnLanguageChanged.ListenerCount(), 0u);
    EXPECT_EQ(LanguageRig::TextOf(hidden).text(), "Quit");
}

// Two unusable notifications: one with no datum and one with a number where a name is expected.
// Neither may reach the loader, so the name and the text stay as they were.
TEST(LanguageChange, WithoutANameChangesNothing) {
    ControllerRig rig;
    LocalizedText& quit = rig.AddText("Quit");
    LogCapture log;
    rig.controller->OnNotification(SequinNotifications::ChangeLanguage, nullptr, {});
    rig.controller->OnNotification(SequinNotifications::ChangeLanguage, nullptr, {42});
    EXPECT_EQ(rig.manager->LanguageName, "English");
    EXPECT_EQ(LanguageRig::TextOf(quit).text(), "Quit");
    EXPECT_TRUE(log.Contains("\"App.Language\" without its datum"));
}

TEST(LanguageChange, ToAMissingTableShowsEnglishLeftToRight) {
    ControllerRig rig;
    LocalizedText& quit = rig.AddText("Quit");
    // Going through Arabic first makes the line spacing -1, so the 1 at the end shows that the
    // fallback to English really resets the direction.
    rig.ChangeLanguage("Arabic");
    rig.ChangeLanguage("Urdu");
    EXPECT_EQ(rig.manager->LanguageName, "Urdu");
    EXPECT_EQ(LanguageRig::TextOf(quit).text(), "Quit");
    EXPECT_EQ(LanguageRig::TextOf(quit).lineSpacing, 1);
}

TEST(LanguageChange, MirrorsTheInterfaceForARightToLeftLanguage) {
    ControllerRig rig;
    engine::GameObject& canvasObject = engine::UiObject::CreateCanvas(rig.test.world());
    auto& canvas = *canvasObject.GetComponent<engine::Canvas>();
    engine::GameObject& strip = engine::UiObject::Create(rig.test.world(), "Strip", &canvasObject);
    // The strip spans the canvas from edge to edge at a height of 60, so its ends are the canvas's
    // ends: x 0 and, at this size, 540.
    engine::UiObject::Place(strip, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
    auto& layout = strip.AddComponent<engine::HorizontalLayoutGroup>();
    // With the spare width not shared out, the labels stay packed at the starting side, and the
    // place of the first one tells which side that is.
    layout.childForceExpandWidth = false;
    std::vector<engine::Text*> labels;
    for (const char* key : {"Quit", "Title"}) {
        engine::GameObject& label = engine::UiObject::Create(rig.test.world(), key, &strip);
        engine::UiObject::Place(label, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 60});
        labels.push_back(&label.AddComponent<engine::Text>());
        label.AddComponent<LocalizedText>().key = key;
    }
    rig.ChangeLanguage("Arabic");
    EXPECT_EQ(canvas.direction, engine::LayoutDirection::RightToLeft);
    // No frame is stepped in this test, so the layout is run by hand before a rectangle is read,
    // here and again after the change back.
    canvas.UpdateLayout();
    const auto first = engine::RectTransform::Of(labels[0]->gameObject())->WorldRect();
    EXPECT_FLOAT_EQ(first.x + first.width, 540);  // the first item of the strip at the right
    // No alignment was set on the label, so this is the default as the mirrored canvas shows it.
    EXPECT_EQ(labels[0]->ShownAlignment(), engine::TextAnchor::UpperRight);

    // A canvas made while Arabic is on show takes its direction.
    engine::GameObject& later = engine::UiObject::CreateCanvas(rig.test.world(), "Later");
    EXPECT_EQ(later.GetComponent<engine::Canvas>()->direction, engine::LayoutDirection::RightToLeft);

    rig.ChangeLanguage("English");
    EXPECT_EQ(canvas.direction, engine::LayoutDirection::LeftToRight);
    // The canvas made during Arabic must follow the change back too, not just take its direction
    // once when created.
    EXPECT_EQ(later.GetComponent<engine::Canvas>()->direction, engine::LayoutDirection::LeftToRight);
    canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(labels[0]->gameObject())->WorldRect().x, 0);
}

// The event is static and outlives each world, so the texts must leave it when their world is
// destroyed; a listener left behind would point to freed memory.
TEST(LanguageChange, TextsOfAWorldThatIsGoneAreNoLongerCalled) {
    {
        ControllerRig rig;
        rig.AddText("Quit");
        rig.AddText("Title");
        EXPECT_EQ(SequinController::OnLanguageChanged.ListenerCount(), 2u);
    }
    EXPECT_EQ(SequinController::OnLanguageChanged.ListenerCount(), 0u);
    SequinController::OnLanguageChanged.Invoke();  // would reach freed texts
}

}  // namespace
}  // namespace i18n_test
