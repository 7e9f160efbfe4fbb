// RModel's catalogue queries over a sample catalogue in a test assets folder, and its
// favourites kept in the preferences.
#include "app/records/JsonForm.h"
#include "engine/ui/Sprite.h"
#include "tests/app/model/ModelFixture.h"
#include "tests/support/CatalogueBuilders.h"

#include <gtest/gtest.h>

using testing_support::CatalogueEntry;
using testing_support::CatalogueCategory;

namespace model_tests {
namespace {



// Runs RModel against a catalogue written into the test's assets folder and against favourites
// placed in the preferences. Catalogue queries follow the file's current text, so a test can
// rewrite it between calls and expect the new content. Favourites follow another rule: the model
// keeps them once they hold an entry and reads the store again until then. Further tests cover
// picture lookup, the category colour and the in-game state. Tests that need debug tracing switch
// it on themselves, and the ModelFixture destructor switches it off.
std::string SampleText() {
    CategoryHolder holder;
    holder.data = {CatalogueCategory("colors", {CatalogueEntry("colors_red", "Red"), CatalogueEntry("dup", "Dup in colors")}),
                   CatalogueCategory("trending", {CatalogueEntry("dup", "Dup in trending"), CatalogueEntry("", "Nameless"),
                                         CatalogueEntry("Heart", "Big heart")}),
                   CatalogueCategory("faces", {})};
    return JsonForm::Write(holder);
}

class RModelCatalogue : public ModelFixture {
protected:
    void SetUp() override { WriteCatalogue(SampleText()); }
};

TEST_F(RModelCatalogue, MainMenuKeepsTheOrderOfTheTextAndIsRemembered) {
    const CategoryHolder menu = model.GetMainMenu();
    ASSERT_EQ(menu.data.size(), 3u);
    EXPECT_EQ(menu.data[0].identifier, "colors");
    EXPECT_EQ(menu.data[1].slimes[2].identifier, "Heart");
    ASSERT_NE(model.homePageSequins, nullptr);
    EXPECT_EQ(*model.homePageSequins, menu);
}

TEST_F(RModelCatalogue, EveryCallGivesAFreshCatalogue) {
    CategoryHolder first = model.GetMainMenu();
    // These edits must stay in the caller's copies. If the model handed out its cached objects,
    // the calls below would see two categories, the changed name and a green front.
    first.data[0].slimes[0].name = "changed by a caller";
    first.data.pop_back();
    SequinInfo info = model.GetSequinInfo("colors_red");
    info.json->FrontColor = Color::Green();
    EXPECT_EQ(model.GetMainMenu().data.size(), 3u);
    EXPECT_EQ(model.GetSequinInfo("colors_red").name, "Red");
    EXPECT_EQ(model.GetSequinInfo("colors_red").json->FrontColor, Color::Blue());
}

TEST_F(RModelCatalogue, ANewTextIsReadOnTheNextCall) {
    EXPECT_EQ(model.GetSequinInfo("colors_red").name, "Red");
    CategoryHolder other;
    other.data = {CatalogueCategory("new", {CatalogueEntry("colors_red", "Red again")})};
    WriteCatalogue(JsonForm::Write(other));
    // The same model object sees the new file: an earlier parse may be reused only while the text
    // is unchanged.
    EXPECT_EQ(model.GetSequinInfo("colors_red").name, "Red again");
    EXPECT_EQ(model.GetMainMenu().data.size(), 1u);
}

struct LookupCase {
    const char* id;
    const char* name;  // empty: not found
};

// Inherits SetUp through RModelCatalogue, so each case runs on the sample text.
class RModelSequinInfo : public RModelCatalogue, public testing::WithParamInterface<LookupCase> {};

TEST_P(RModelSequinInfo, FirstMatchAcrossCategoriesExactCase) {
    testing_support::LogCapture log;
    // A miss is reported as a debug line, so without this the check for it below would fail.
    engine::Log::SetDebugEnabled(true);
    const SequinInfo info = model.GetSequinInfo(GetParam().id);
    EXPECT_EQ(info.name, GetParam().name);
    const std::string miss = std::string("debug: Could not find the putty from the home page with this id = ") + GetParam().id;
    if (std::string(GetParam().name).empty()) {
        // A miss gives a default SequinInfo whose json is unset, so callers have to test json
        // before using it.
        EXPECT_EQ(info, SequinInfo{});
        EXPECT_FALSE(info.json.has_value());
        EXPECT_TRUE(log.Contains(miss));
    } else {
        EXPECT_EQ(info.identifier, GetParam().id);
        EXPECT_FALSE(log.Contains("Could not find"));
    }
}

// dup is in both colors and trending; colors comes first and wins. heart and COLORS_RED differ
// from real identifiers only in case and must miss.
INSTANTIATE_TEST_SUITE_P(Cases, RModelSequinInfo,
                         testing::Values(LookupCase{"colors_red", "Red"}, LookupCase{"dup", "Dup in colors"},
                                         LookupCase{"", "Nameless"}, LookupCase{"Heart", "Big heart"},
                                         LookupCase{"heart", ""}, LookupCase{"COLORS_RED", ""},
                                         LookupCase{"missing", ""}));

TEST_F(RModelCatalogue, MissTraceOnlyWithDebugTracing) {
    testing_support::LogCapture log;
    model.GetSequinInfo("missing");
    // Tracing is off here, so the same miss leaves no line at all, not even a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RModelCatalogue, CatalogueWithoutAnEmptyIdentifierGivesAnEmptyEntryForEmptyId) {
    CategoryHolder holder;
    holder.data = {CatalogueCategory("colors", {CatalogueEntry("colors_red", "Red")})};
    WriteCatalogue(JsonForm::Write(holder));
    // No entry lacks an identifier here, so unlike with the sample text the lookup must miss and
    // not fall back to the first entry.
    EXPECT_EQ(model.GetSequinInfo(""), SequinInfo{});
}

class RModelBadCatalogue : public ModelFixture, public testing::WithParamInterface<std::string> {};

TEST_P(RModelBadCatalogue, GivesAnEmptyCatalogueWithAWarning) {
    WriteCatalogue(GetParam());
    testing_support::LogCapture log;
    EXPECT_EQ(model.GetMainMenu(), CategoryHolder{});
    EXPECT_EQ(model.GetSequinInfo("colors_red"), SequinInfo{});
    EXPECT_TRUE(log.Contains("warning: Catalogue: the catalogue text does not parse"));
}

// Includes text cut off inside an object, an HTML page and an array; valid JSON of the wrong shape
// also counts as a failed parse.
INSTANTIATE_TEST_SUITE_P(Cases, RModelBadCatalogue,
                         testing::Values(std::string(""), std::string("{\"status\":0,\"data\":[{\"slimes\":"),
                                         std::string("<html>502</html>"), std::string("[]")));

TEST_F(ModelFixture, MissingSampleCatalogueGivesAnEmptyCatalogue) {
    testing_support::LogCapture log;
    EXPECT_EQ(model.GetMainMenu(), CategoryHolder{});
    // Any warning satisfies this check; its wording is not fixed here.
    EXPECT_TRUE(log.Contains("warning:"));
}

TEST_F(ModelFixture, SampleCatalogueIsTheNamedResource) {
    WriteCatalogue("{\"status\":7}");
    EXPECT_EQ(model.GetInitLocalCategoriezed(), "{\"status\":7}");
    // A text with status alone still parses, so data is not a required field of the catalogue.
    EXPECT_EQ(model.GetMainMenu().status, 7);
}

TEST_F(ModelFixture, FavouritesOnAFreshDeviceAreStoredAsAnEmptyFavoriteCategory) {
    ASSERT_FALSE(prefs().HasKey("DeviceFavorite"));
    const SequinCategories favourites = model.GetFavoriteSequin();
    EXPECT_EQ(favourites.name, "Favorite");
    EXPECT_TRUE(favourites.slimes.empty());
    // The exact text pins the stored form: field names, their order and the default values.
    // Changing any of them changes what is written to the device and fails here.
    EXPECT_EQ(prefs().GetString("DeviceFavorite"),
              R"({"_id":"","name":"Favorite","identifier":"","view_order":0,"active":false,"created":"",)"
              R"("modified":"","slimes":[],"color":{"r":0,"g":0,"b":0,"a":0}})");
}

TEST_F(ModelFixture, FavouritesStillEmptyAreReadBackFromTheStore) {
    // Leaves an empty category in the model and the store. Because it has no entries, the next
    // call reads the store again and picks up the text written below.
    model.GetFavoriteSequin();
    SequinCategories stored;
    stored.name = "Favorite";
    stored.slimes = {CatalogueEntry("colors_red", "Red")};
    prefs().SetString("DeviceFavorite", JsonForm::Write(stored));
    EXPECT_EQ(model.GetFavoriteSequin(), stored);
    EXPECT_EQ(model._favoriteSequin, stored);
    // Once remembered with an entry, the store is not read again.
    prefs().SetString("DeviceFavorite", "");
    EXPECT_EQ(model.GetFavoriteSequin(), stored);
}

TEST_F(ModelFixture, UnreadableFavouritesAreKeptAndAnEmptyCategoryIsUsed) {
    prefs().SetString("DeviceFavorite", "{broken");
    testing_support::LogCapture log;
    const SequinCategories favourites = model.GetFavoriteSequin();
    EXPECT_EQ(favourites.name, "Favorite");
    EXPECT_TRUE(favourites.slimes.empty());
    // Unlike on a fresh device, the empty category is not written to the store; that would destroy
    // the text that could not be read.
    EXPECT_EQ(prefs().GetString("DeviceFavorite"), "{broken");
    EXPECT_TRUE(log.Contains("warning: RModel: the stored favourites"));
}

TEST_F(ModelFixture, CategoryColourIsTheSameLightGreyForEveryName) {
    for (const char* name : {"", "Animals", "Favorite", "anything"})
        EXPECT_EQ(model.GetCategoryColor(name), (Color{0.85f, 0.85f, 0.85f, 1.0f})) << name;
}

TEST_F(ModelFixture, PreviewAndCategoryPicturesByExactName) {
    model.SequinSprites = {engine::Sprite::FromTexture(Picture("Red"), "Red"),
                           engine::Sprite::FromTexture(Picture("Color Picker"), "Color Picker")};
    model.CategorySprites = {engine::Sprite::FromTexture(Picture("Animals"), "Animals")};
    testing_support::LogCapture log;
    engine::Log::SetDebugEnabled(true);
    EXPECT_EQ(model.GetSpecificSequinSprite("Red"), model.SequinSprites[0]);
    EXPECT_EQ(model.GetCategorySprite("Animals"), model.CategorySprites[0]);
    EXPECT_FALSE(log.Contains("Image not found"));
    EXPECT_EQ(model.GetSpecificSequinSprite("red"), nullptr);
    EXPECT_TRUE(log.Contains("debug: Image not found = red"));
    // Red exists as a preview picture but not as a category one: the two lists are searched
    // separately.
    EXPECT_EQ(model.GetCategorySprite("Red"), nullptr);
    EXPECT_TRUE(log.Contains("debug: Image not found = Red"));
}

TEST_F(ModelFixture, InGameFollowsTheScreenManager) {
    // With no source set, the answer is false.
    EXPECT_FALSE(model.GetIsInGame());
    bool inGame = true;
    // The source is asked on each query, as the flip to false below shows. It refers to the local
    // inGame, so the model must not call it once this test body has ended.
    model.SetInGameSource([&inGame] { return inGame; });
    EXPECT_TRUE(model.GetIsInGame());
    inGame = false;
    EXPECT_FALSE(model.GetIsInGame());
}

}  // namespace
}  // namespace model_tests
