// The language loader: look-ups before and after a load, the fallback to English for every
// kind of unusable table (with the warning that names it and the debug trace), names that try
// to leave the resources, the English table's own failure, and which tables read right to left.
#include "tests/app/i18n/LanguageFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace i18n_test {
namespace {

using testing_support::LogCapture;

// Counts log lines, not occurrences: a line that holds the text twice counts once. The tests use
// it where a warning must come exactly once, which Contains could not show.
std::size_t CountContaining(const LogCapture& log, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                                  [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The rig has written both tables and added the manager, but nothing has called a load. Even
// "Quit", which the English table has, gets the placeholder, and so does the empty key.
TEST(LocalizationManager, AnswersNotInitializedBeforeTheFirstLoad) {
    LanguageRig rig;
    EXPECT_FALSE(rig.manager->GetIsReady());
    EXPECT_EQ(rig.manager->GetLocalizedValue("Quit"), "Not Initialized");
    EXPECT_EQ(rig.manager->GetLocalizedValue(""), "Not Initialized");
}

// After a load an unknown key and the empty key get a different answer from the one before any
// load, so callers can tell "no table yet" from "no such key".
TEST(LocalizationManager, LoadsATableAndAnswersItsKeys) {
    LanguageRig rig;
    rig.manager->LoadLocalizedText("Arabic");
    EXPECT_TRUE(rig.manager->GetIsReady());
    EXPECT_EQ(rig.manager->LanguageName, "Arabic");
    EXPECT_EQ(rig.manager->LoadedLanguage(), "Arabic");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Quit"), "خروج");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Nope"), "Localized text not found");
    EXPECT_EQ(rig.manager->GetLocalizedValue(""), "Localized text not found");
}

// The German table has "Quit" only. If a load merged into the table before it, "Title" would still
// answer "Sequins" from English and the size would be 2 instead of 1.
TEST(LocalizationManager, ReplacesTheWholeTableAtEachLoad) {
    LanguageRig rig;
    rig.tables.Write("German", Table("German", {{"Quit", "Beenden"}}));
    rig.manager->LoadLocalizedText("English");
    rig.manager->LoadLocalizedText("German");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Quit"), "Beenden");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Title"), "Localized text not found");
    EXPECT_EQ(rig.manager->localizedText.size(), 1u);
}

// One unusable file: the name becomes the suffix of the test's name, so it must be unique and made
// of letters, digits or underscores. The bytes are written to disk as they stand.
struct BadTable {
    const char* name;
    const char* bytes;
    const char* reason;  // part of the warning
};

class UnusableTable : public testing::TestWithParam<BadTable> {};

TEST_P(UnusableTable, FallsBackToEnglishKeepingTheNameWithAWarningAndTheTrace) {
    const BadTable c = GetParam();
    LanguageRig rig;
    // The file is written even when the bytes are empty, so the "Empty" case fails in parsing
    // ("not JSON") and not as a missing resource.
    rig.tables.Write("Broken", std::string_view(c.bytes));
    LogCapture log;
    // The debug switch is global to the log, so it is on for this one load and off again before
    // the checks; left on, it would add traces to the tests that run later.
    engine::Log::SetDebugEnabled(true);
    rig.manager->LoadLocalizedText("Broken");
    engine::Log::SetDebugEnabled(false);
    // The two names part here: LanguageName keeps what was asked for, while LoadedLanguage says
    // whose table answers the keys.
    EXPECT_EQ(rig.manager->LanguageName, "Broken");
    EXPECT_EQ(rig.manager->LoadedLanguage(), "English");
    EXPECT_TRUE(rig.manager->GetIsReady());
    EXPECT_EQ(rig.manager->GetLocalizedValue("Quit"), "Quit");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Title"), "Sequins");
    // Both counts must be 1: the warning names the table once and gives its reason once, with no
    // second warning from the English load that follows.
    EXPECT_EQ(CountContaining(log, "warning: LocalizationManager: the language table \"Broken\""), 1u);
    EXPECT_EQ(CountContaining(log, c.reason), 1u) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Contains("debug: Cannot find file!"));
}

// Item numbers in the reasons count from 0: in "ItemNotObject" the first item is good and the bare
// string after it is reported as item 1. "DuplicateKey" puts "Title" between the two "Quit" items,
// so comparing neighbours would not be enough to find the repeat. A missing value and a number
// value give the same reason.
INSTANTIATE_TEST_SUITE_P(
    Tables, UnusableTable,
    testing::Values(
        BadTable{"NotJson", "{\"Language\": \"Broken\", \"items\": [", "not JSON"},
        BadTable{"Empty", "", "not JSON"},
        BadTable{"NotAnObject", "[{\"key\": \"Quit\", \"value\": \"x\"}]", "not a JSON object"},
        BadTable{"DuplicateKey",
                 R"({"Language": "Broken", "items": [{"key": "Quit", "value": "a"}, {"key": "Title", "value": "b"},
                     {"key": "Quit", "value": "c"}]})",
                 "the key \"Quit\" occurs twice"},
        BadTable{"NoItems", R"({"Language": "Broken"})", "no \"items\" array"},
        BadTable{"ItemsNotAList", R"({"Language": "Broken", "items": {"key": "Quit", "value": "x"}})",
                 "no \"items\" array"},
        BadTable{"NumberValue", R"({"Language": "Broken", "items": [{"key": "Quit", "value": 3}]})",
                 "the value of \"Quit\" is not text"},
        BadTable{"MissingValue", R"({"Language": "Broken", "items": [{"key": "Quit"}]})",
                 "the value of \"Quit\" is not text"},
        BadTable{"NumberKey", R"({"Language": "Broken", "items": [{"key": 1, "value": "x"}]})",
                 "item 0 has no text \"key\""},
        BadTable{"ItemNotObject", R"({"Language": "Broken", "items": [{"key": "Quit", "value": "x"}, "Title"]})",
                 "item 1 is not an object"},
        BadTable{"LanguageNotText", R"({"Language": 7, "items": []})", "\"Language\" is not text"}),
    [](const testing::TestParamInfo<BadTable>& p) { return std::string(p.param.name); });

// No file of this name exists, so the reason differs from those of the broken files, but the
// outcome is the same: the asked name stays and English answers.
TEST(LocalizationManager, AMissingTableShowsEnglishWhileTheNameStays) {
    LanguageRig rig;
    LogCapture log;
    rig.manager->LoadLocalizedText("Klingon");
    EXPECT_EQ(rig.manager->LanguageName, "Klingon");
    EXPECT_EQ(rig.manager->GetLocalizedValue("Title"), "Sequins");
    EXPECT_TRUE(log.Contains("the language table \"Klingon\" cannot be used (no such resource)"));
}

class NameOutsideTheResources : public testing::TestWithParam<const char*> {};

// The value of "Quit" shows which table was read: "outside" or "inner" for the planted ones,
// "Quit" for English.
TEST_P(NameOutsideTheResources, IsNeverRead) {
    LanguageRig rig;
    // Real tables at the places the names point to, so that a read would show.
    rig.tables.WriteOutside("Outside.json", Table("Outside", {{"Quit", "outside"}}));
    // Tables are looked up in assets/Languages, so "../Outside" and "English/../../Outside" lead
    // to this file, and "../../Outside" to the one written just above, beside the assets folder.
    rig.tables.WriteOutside("assets/Outside.json", Table("Outside", {{"Quit", "outside"}}));
    // This table lies inside the languages folder, yet its name is refused too: a name with a
    // separator is not accepted even when it stays within the resources.
    rig.tables.Write("sub/Inner", Table("Inner", {{"Quit", "inner"}}));
    rig.manager->LoadLocalizedText(GetParam());
    EXPECT_EQ(rig.manager->GetLocalizedValue("Quit"), "Quit");
    EXPECT_EQ(rig.manager->LoadedLanguage(), "English");
}

// The names cover climbing out, a subfolder with either slash, the bare dot names, the empty name,
// an absolute path, and a path that starts with a good language name.
INSTANTIATE_TEST_SUITE_P(Names, NameOutsideTheResources,
                         testing::Values("../Outside", "../../Outside", "sub/Inner", "sub\\Inner", "..", ".", "", "/etc/passwd",
                                         "English/../../Outside"));

// The world is built by hand, because LanguageRig would write a good English table.
TEST(LocalizationManager, WhenEnglishCannotBeUsedTheTableStaysEmptyWithOneWarning) {
    for (const char* english : {"", "not json"}) {
        LanguageFolder tables;
        // The empty string stands for no file at all; "not json" is a file that is there but
        // cannot be parsed.
        if (*english) tables.Write("English", std::string_view(english));
        testing_support::TestWorld test;
        auto& manager = test.world().CreateObject("Controller").AddComponent<LocalizationManager>();
        LogCapture log;
        manager.LoadLocalizedText("English");
        // English is the last resort, so its failure must end the load: a fallback from English to
        // English would warn again or go round without end.
        EXPECT_EQ(CountContaining(log, "warning:"), 1u) << testing::PrintToString(log.lines());
        EXPECT_TRUE(log.Contains("the English table cannot be used"));
        // Ready means that a load has finished, not that it found a table. That is why the key
        // below gets "not found" and not "Not Initialized".
        EXPECT_TRUE(manager.GetIsReady());
        EXPECT_TRUE(manager.localizedText.empty());
        EXPECT_EQ(manager.GetLocalizedValue("Quit"), "Localized text not found");

        // Another language that fails on top: one warning for it, one for English, no more.
        log.Clear();
        manager.LoadLocalizedText("Klingon");
        EXPECT_EQ(CountContaining(log, "warning:"), 2u) << testing::PrintToString(log.lines());
        EXPECT_EQ(manager.LanguageName, "Klingon");
        EXPECT_TRUE(manager.localizedText.empty());
    }
}

TEST(LocalizationManager, RightToLeftLanguagesComeFromTheConfiguration) {
    LanguageRig rig;
    engine::Settings settings;
    // The rig has already set the list to Arabic alone; this puts a list from the settings in its
    // place.
    ASSERT_TRUE(settings.Override("i18n.rightToLeft=[\"Hebrew\", \"Arabic\"]"));
    rig.manager->Configure(settings);
    rig.manager->LoadLocalizedText("Arabic");
    EXPECT_TRUE(rig.manager->IsRightToLeft());
    rig.manager->LoadLocalizedText("English");
    EXPECT_FALSE(rig.manager->IsRightToLeft());
    // Hebrew has no table: English is shown, and English reads left to right.
    rig.manager->LoadLocalizedText("Hebrew");
    EXPECT_FALSE(rig.manager->IsRightToLeft());

    // Settings without the entry clear the list and do not leave the earlier one standing, so the
    // same Arabic table now reads left to right.
    rig.manager->Configure(engine::Settings());
    rig.manager->LoadLocalizedText("Arabic");
    EXPECT_FALSE(rig.manager->IsRightToLeft());
}

// The second manager gives way to the first. Its reference is not kept, because the component is
// gone after the next frame.
TEST(LocalizationManager, ASecondManagerRemovesItselfAndLeavesItsObject) {
    LanguageRig rig;
    rig.test.Step();
    ASSERT_EQ(LocalizationManager::instance, rig.manager);
    engine::GameObject& other = rig.test.world().CreateObject("Other");
    // A neighbour component on the same object: it must still be there afterwards, at the same
    // address, which shows that the manager removed only itself and not its object.
    auto& keeper = other.AddComponent<LocalizedText>();
    other.AddComponent<LocalizationManager>();
    rig.test.Step();
    EXPECT_EQ(LocalizationManager::instance, rig.manager);
    EXPECT_EQ(other.GetComponent<LocalizationManager>(), nullptr);
    EXPECT_EQ(other.GetComponent<LocalizedText>(), &keeper);
    EXPECT_FALSE(other.IsDestroyPending());
}

// The instance is a static pointer that outlives any one world. If it were not cleared when the
// rig ends, the next test would start with a pointer to a freed manager.
TEST(LocalizationManager, TheInstanceGoesWithItsWorld) {
    {
        LanguageRig rig;
        EXPECT_EQ(LocalizationManager::instance, rig.manager);
    }
    EXPECT_EQ(LocalizationManager::instance, nullptr);
}

}  // namespace
}  // namespace i18n_test
