// The shipped language tables against the one key list: every table of every configured
// language loads as it is, holds exactly the listed keys with real values, and the catalogue's
// category names and the shipped scene's localised texts use listed keys only.
#include "app/i18n/LocalizationData.h"
#include "app/i18n/LocalizationKeys.h"
#include "app/i18n/LocalizationManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/scenes/SequinScene.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

// Reads the shipped tables, settings, catalogue and scene from the assets and holds them against
// LocalizationKeys::All(). The ShippedTable suite takes its parameters from i18n.languages in the
// settings, so each language configured there gets the same checks: keys and values, loading
// through the manager, and drawing with the interface fonts. The plain tests cover what spans
// tables, such as the set of languages or a translation beside English. Keys are compared as sets,
// so their order plays no part there; the comparison with English goes by position instead.
std::set<std::string> ListedKeys() {
    std::set<std::string> keys;
    for (std::string_view key : LocalizationKeys::All()) keys.emplace(key);
    return keys;
}

// Loaded afresh on each call, so a test gets its own copy of the settings as they stand in the
// assets.
engine::Settings ShippedSettings() {
    return engine::Settings::Load(engine::Paths::AssetsDir() / "config" / "sequins.json", {}, {});
}

// Without a usable list this returns nothing, and an entry without a name gives an empty string.
// Neither is reported here; the comparison with the five expected languages fails on both.
std::vector<std::string> ConfiguredLanguages() {
    std::vector<std::string> names;
    const auto list = ShippedSettings().GetJson("i18n.languages");
    if (list && list->is_array())
        for (const auto& entry : *list) names.push_back(entry.value("name", ""));
    return names;
}

// A table that is missing or does not parse fails the test here, and the caller goes on with an
// empty table instead of an optional. For a missing file the message ends after the colon, as only
// Parse fills in the error.
LocalizationData ReadShippedTable(const std::string& language) {
    const auto text = engine::Resources::LoadText(std::string(LocalizationManager::kTablesFolder) + "/" + language);
    std::string error;
    std::optional<LocalizationData> table = text ? LocalizationData::Parse(*text, error) : std::nullopt;
    EXPECT_TRUE(table) << language << ": " << error;
    return table ? *table : LocalizationData{};
}

// The casts matter: std::isspace is undefined for negative values, and the UTF-8 bytes of Arabic
// or accented letters are negative where char is signed. Empty text counts as having no blank,
// because front() and back() need at least one character.
bool HasOuterBlank(const std::string& text) {
    return !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                             std::isspace(static_cast<unsigned char>(text.back())));
}

TEST(ShippedTables, TheKeyListHoldsEachKeyOnce) {
    // A repeated key collapses in the set: three entries with one repeated give 2 against 3.
    EXPECT_EQ(ListedKeys().size(), LocalizationKeys::All().size());
}

TEST(ShippedTables, EveryConfiguredLanguageHasATableAndEveryTableIsConfigured) {
    const std::vector<std::string> configured = ConfiguredLanguages();
    EXPECT_EQ(std::set<std::string>(configured.begin(), configured.end()),
              (std::set<std::string>{"English", "Arabic", "French", "Spanish", "German"}));
    const auto files = engine::Resources::List(LocalizationManager::kTablesFolder, engine::Resources::kTextExtensions);
    // Equal sets rule out both a language without a file and a file without a language. The names
    // must come back bare, without folder or extension, to match.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
              std::set<std::string>(configured.begin(), configured.end()));
    const auto rightToLeft = ShippedSettings().GetJson("i18n.rightToLeft");
    ASSERT_TRUE(rightToLeft && rightToLeft->is_array());
    EXPECT_EQ(*rightToLeft, nlohmann::ordered_json::array({"Arabic"}));
}

class ShippedTable : public testing::TestWithParam<std::string> {};

TEST_P(ShippedTable, HoldsExactlyTheListedKeysWithRealValues) {
    const LocalizationData table = ReadShippedTable(GetParam());
    // The table also states its language inside, which catches a file saved under another
    // language's name.
    EXPECT_EQ(table.Language, GetParam());
    std::set<std::string> keys;
    for (const LocalizationItem& item : table.items) {
        EXPECT_TRUE(keys.insert(item.key).second) << GetParam() << ": \"" << item.key << "\" twice";
        EXPECT_FALSE(item.value.empty()) << GetParam() << ": \"" << item.key << "\"";
        EXPECT_FALSE(HasOuterBlank(item.value)) << GetParam() << ": \"" << item.key << "\"";
        // An Arabic value without right-to-left letters is taken for one left untranslated.
        if (GetParam() == "Arabic") {
            EXPECT_TRUE(engine::ArabicShaper::HasRightToLeft(item.value)) << "\"" << item.key << "\" is not in Arabic";
        }
    }
    const std::set<std::string> listed = ListedKeys();
    // Two loops instead of one set comparison, so that a failure names each missing or extra key.
    for (const std::string& key : listed) EXPECT_TRUE(keys.contains(key)) << GetParam() << " lacks \"" << key << "\"";
    for (const std::string& key : keys) EXPECT_TRUE(listed.contains(key)) << GetParam() << ": \"" << key << "\" is not listed";
}

TEST_P(ShippedTable, LoadsWithoutFallingBack) {
    testing_support::TestWorld test;
    auto& manager = test.world().CreateObject("Controller").AddComponent<LocalizationManager>();
    manager.Configure(ShippedSettings());
    // Capturing starts after Configure, so only lines logged by the loading itself count against
    // the table.
    testing_support::LogCapture log;
    manager.LoadLocalizedText(GetParam());
    EXPECT_EQ(manager.LoadedLanguage(), GetParam());
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
    EXPECT_EQ(manager.localizedText.size(), LocalizationKeys::All().size());
    EXPECT_EQ(manager.IsRightToLeft(), GetParam() == "Arabic");
}

TEST_P(ShippedTable, EveryTextIsDrawnByTheInterfaceFontsThemselves) {
    ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault());
    // The cast is unchecked and relies on InstallDefault having just made the default rasterizer a
    // TtfTextRasterizer.
    auto& ttf = static_cast<engine::TtfTextRasterizer&>(*engine::TextRasterizer::Default());
    const engine::UiTheme& theme = engine::UiTheme::Default();
    for (const LocalizationItem& item : ReadShippedTable(GetParam()).items) {
        // Right-to-left texts are drawn as the shaping step leaves them.
        const std::string shown = engine::ArabicShaper::HasRightToLeft(item.value)
                                      ? engine::ArabicShaper::Shape(item.value, engine::ArabicShaper::Direction::RightToLeft)
                                      : item.value;
        for (const std::string& font : {theme.font, theme.boldFont})
            EXPECT_TRUE(ttf.DrawsWithoutFallback(font, shown)) << GetParam() << " \"" << item.key << "\" in " << font;
    }
}

// The language name becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there. A configured name with a space in it would need converting first.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTable, testing::ValuesIn(ConfiguredLanguages()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(ShippedTables, TheTranslationsDifferFromEnglishWhereTheWordsDiffer) {
    // A table copied from English would pass the key checks; most words of a toy differ.
    const LocalizationData english = ReadShippedTable("English");
    for (const std::string& language : ConfiguredLanguages()) {
        if (language == "English") continue;
        const LocalizationData table = ReadShippedTable(language);
        // The loop below indexes both tables with one counter, so the sizes must agree. Values are
        // paired by position, which means something only while the tables list their keys in the
        // same order.
        ASSERT_EQ(table.items.size(), english.items.size());
        std::size_t same = 0;
        for (std::size_t i = 0; i < table.items.size(); ++i)
            if (table.items[i].value == english.items[i].value) ++same;
        // The division rounds down: with 87 texts the bound is 8, so at most 7 may equal the
        // English ones.
        EXPECT_LT(same, table.items.size() / 10) << language;
    }
}

TEST(ShippedTables, EveryCategoryOfTheCatalogueHasAListedName) {
    const auto text = engine::Resources::LoadText("SequinApi_ALL_Sample");
    ASSERT_TRUE(text);
    const auto catalogue = JsonForm::Read<CategoryHolder>(*text);
    ASSERT_TRUE(catalogue);
    // An empty catalogue would let the loop below pass without checking a name.
    ASSERT_FALSE(catalogue->data.empty());
    const std::set<std::string> listed = ListedKeys();
    for (const SequinCategories& category : catalogue->data)
        EXPECT_TRUE(listed.contains(category.name)) << "\"" << category.name << "\"";
    EXPECT_TRUE(listed.contains("Favorite"));  // the favourites category made on the device
}

TEST(ShippedTables, EveryLocalisedTextOfTheShippedSceneUsesAListedKey) {
    {
        testing_support::TestWorld test;
        // The settings go in before Build, so the scene is put together under the shipped values.
        test.services().UseSettings(ShippedSettings());
        const SequinScene scene = SequinScene::Build(test.world());
        ASSERT_TRUE(scene.localization);
        const std::set<std::string> listed = ListedKeys();
        test.world().ForEachObject([&](engine::GameObject& object) {
            for (const auto& component : object.components())
                if (const auto* text = dynamic_cast<const LocalizedText*>(component.get()); text && !text->key.empty()) {
                    EXPECT_TRUE(listed.contains(text->key)) << object.name() << ": \"" << text->key << "\"";
                }
        });
    }
}

}  // namespace
