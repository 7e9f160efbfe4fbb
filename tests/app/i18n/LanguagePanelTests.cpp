// The language chooser of the settings screen, driven by taps: what it shows, opening and
// closing its list, and choosing a language (stored, loaded by the controller, every text and
// the layout direction following, the list closed).
#include "tests/app/i18n/ChooserRig.h"

#include "app/i18n/LanguagePanel.h"
#include "engine/ui/UiRegistry.h"

#include <gtest/gtest.h>

namespace i18n_test {
namespace {

TEST(LanguagePanel, WithoutAStoredLanguageShowsEnglishWithTheListClosed) {
    ChooserRig rig;
    EXPECT_EQ(rig.Selected(), "English");
    EXPECT_FALSE(rig.ListOpen());
    EXPECT_EQ(rig.ArrowY(), -1);
}

TEST(LanguagePanel, ShowsStoredArabicInItsDisplayForms) {
    ChooserRig rig("Arabic");
    EXPECT_EQ(rig.Selected(), kArabicShown);
    EXPECT_EQ(rig.Part("SelectedText").GetComponent<engine::Text>()->source(), "العربية");
}

TEST(LanguagePanel, TheMainButtonOpensAndClosesTheListOnceEvenAfterBeingShownAgain) {
    ChooserRig rig;
    rig.Tap(rig.Part("MainButton"));
    EXPECT_TRUE(rig.ListOpen());
    EXPECT_EQ(rig.ArrowY(), 1);
    rig.Tap(rig.Part("MainButton"));
    EXPECT_FALSE(rig.ListOpen());
    EXPECT_EQ(rig.ArrowY(), -1);
    // Shown again: the listeners are replaced, not added to.
    rig.panel->gameObject().SetActive(false);
    rig.panel->gameObject().SetActive(true);
    rig.Tap(rig.Part("MainButton"));
    EXPECT_TRUE(rig.ListOpen());
}

TEST(LanguagePanel, EntriesShowTheLanguagesInTheirOwnNames) {
    ChooserRig rig;
    auto label = [&](const char* entry) { return rig.Part(entry).GetComponentInChildren<engine::Text>()->text(); };
    EXPECT_EQ(label("English"), "English");
    EXPECT_EQ(label("Arabic"), kArabicShown);
    EXPECT_EQ(label("French"), "Français");
}

TEST(LanguagePanel, ChoosingArabicStoresItReloadsEveryTextMirrorsAndCloses) {
    ChooserRig rig;
    LocalizedText& title = rig.AddText("Title");
    rig.Tap(rig.Part("MainButton"));
    rig.Tap(rig.Part("Arabic"));
    EXPECT_EQ(rig.prefs().GetString("Language"), "Arabic");
    EXPECT_FALSE(rig.prefs().HasUnsavedChanges());
    EXPECT_EQ(rig.manager->LanguageName, "Arabic");
    EXPECT_EQ(LanguageRig::TextOf(title).source(), "ترتر لامع");
    EXPECT_EQ(LanguageRig::TextOf(title).lineSpacing, -1);
    EXPECT_EQ(rig.Selected(), kArabicShown);
    EXPECT_FALSE(rig.ListOpen());
    EXPECT_EQ(rig.ArrowY(), -1);
    EXPECT_EQ(engine::UiRegistry::Of(rig.test.world()).direction(), engine::LayoutDirection::RightToLeft);
    // The mirrored chooser still answers where it is drawn.
    rig.Tap(rig.Part("MainButton"));
    rig.Tap(rig.Part("English"));
    EXPECT_EQ(rig.Selected(), "English");
    EXPECT_EQ(LanguageRig::TextOf(title).text(), "Sequins");
}

TEST(LanguagePanel, ALanguageWithoutATableIsStoredWhileEnglishIsShown) {
    ChooserRig rig;
    LocalizedText& title = rig.AddText("Title");
    rig.Tap(rig.Part("MainButton"));
    rig.Tap(rig.Part("French"));
    EXPECT_EQ(rig.prefs().GetString("Language"), "French");
    EXPECT_EQ(rig.Selected(), "Français");
    EXPECT_EQ(LanguageRig::TextOf(title).text(), "Sequins");
}

}  // namespace
}  // namespace i18n_test
