// The shipped catalogue as the app reads it: exact record form, enough unique designs, and every
// picture it names present in the generated folder.
#include <gtest/gtest.h>

#include "tests/assets/AssetsTestSupport.h"

using namespace assets_test;
using nlohmann::ordered_json;

namespace {

// Reads the catalogue and the registry afresh before each test, then walks the designs and
// compares what it gathers with fixed key lists, minimum counts or the registry's picture lists.
// SetUp has to succeed first, as the tests use both documents without checking them again.
// ForEachDesign hands every entry to a visitor together with its category.
const std::vector<std::string> CategoryKeys = {"_id",      "name",   "identifier", "view_order", "active",
                                               "created",  "modified", "slimes",   "color"};
const std::vector<std::string> EntryKeys = {"_id",    "cat_identifier", "name",    "identifier", "data",
                                            "use_count", "active",      "created", "modified",   "json"};
// Compared as a whole vector, so spelling, order and number of keys all have to match; "deafult"
// is the key as the records carry it.
const std::vector<std::string> DesignKeys = {"category",   "ID",          "Name",      "FrontColor", "BackColor",
                                             "FrontImage", "BackImage",   "CutoutImage", "Icon",     "Background",
                                             "deafult",    "ShapeName",   "Type",      "Locked",     "featured"};
const std::vector<std::string> ColorKeys = {"r", "g", "b", "a"};

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test meets an empty
        // document.
        ASSERT_FALSE(AssetsDir().empty()) << "SEQUINS_ASSETS_DIR is not set";
        auto catalogue = ReadJson(AssetsDir() / "SequinApi_ALL_Sample.json");
        ASSERT_TRUE(catalogue) << "the sample catalogue is missing or not JSON";
        _catalogue = std::move(*catalogue);
        auto registry = ReadJson(AssetsDir() / "registry.json");
        ASSERT_TRUE(registry) << "registry.json is missing or not JSON";
        _registry = std::move(*registry);
    }

    // The category is passed again for each of its entries, and a category without entries is
    // never visited, so a check on categories alone needs its own loop.
    template <typename F> void ForEachDesign(F&& visit) const
    {
        for (const auto& category : _catalogue["data"]) {
            for (const auto& entry : category["slimes"])
                visit(category, entry);
        }
    }

    ordered_json _catalogue;
    ordered_json _registry;
};

void ExpectColor(const ordered_json& color, const std::string& where)
{
    // A failed ASSERT leaves only this helper; the calling test goes on to the next colour.
    ASSERT_EQ(Keys(color), ColorKeys) << where;
    for (const auto& channel : color) {
        // Has to come before the range checks, because get<double>() throws on a value that is not
        // a number.
        ASSERT_TRUE(channel.is_number()) << where;
        EXPECT_GE(channel.get<double>(), 0.0) << where;
        EXPECT_LE(channel.get<double>(), 1.0) << where;
    }
}

} // namespace

TEST_F(ShippedCatalogue, EveryRecordHasItsKeysInDeclarationOrder)
{
    ASSERT_EQ(Keys(_catalogue), (std::vector<std::string>{"status", "data"}));
    EXPECT_EQ(_catalogue["status"], 200);
    ForEachDesign([](const ordered_json& category, const ordered_json& entry) {
        // The fallback "?" still gives the failure messages a label when the identifier is
        // missing.
        const std::string id = entry.value("identifier", "?");
        EXPECT_EQ(Keys(category), CategoryKeys);
        EXPECT_EQ(Keys(entry), EntryKeys) << id;
        EXPECT_EQ(Keys(entry["json"]), DesignKeys) << id;
        ExpectColor(category["color"], category.value("identifier", "?"));
        ExpectColor(entry["json"]["FrontColor"], id);
        ExpectColor(entry["json"]["BackColor"], id);
        EXPECT_TRUE(entry["json"]["deafult"].get<bool>()) << id << ": catalogue designs are built-in";
        EXPECT_EQ(entry["json"]["ID"], entry["identifier"]) << id;
        EXPECT_TRUE(category["view_order"].is_number());
    });
}

TEST_F(ShippedCatalogue, HasEnoughCategoriesAndDesignsWithUniqueIdentifiers)
{
    // Both sets span the whole catalogue, so a design may not appear in two categories either.
    std::set<std::string> identifiers;
    std::set<std::string> names;
    std::size_t designs = 0;
    ForEachDesign([&](const ordered_json&, const ordered_json& entry) {
        ++designs;
        EXPECT_TRUE(identifiers.insert(entry["identifier"].get<std::string>()).second)
            << "identifier used twice: " << entry["identifier"];
        EXPECT_TRUE(names.insert(entry["name"].get<std::string>()).second)
            << "name (and so preview picture) used twice: " << entry["name"];
    });
    EXPECT_GE(_catalogue["data"].size(), 6u);
    EXPECT_GE(designs, 36u);

    bool trending = false;
    std::set<long> orders;
    for (const auto& category : _catalogue["data"]) {
        trending = trending || category["identifier"] == "trending";
        EXPECT_FALSE(category["slimes"].empty()) << category["identifier"] << " would show no row";
        // The order is cut to a whole number before the comparison, so 1.2 and 1.7 would count as
        // the same place.
        EXPECT_TRUE(orders.insert(static_cast<long>(category["view_order"].get<double>())).second)
            << "two rows share a view order: " << category["identifier"];
    }
    EXPECT_TRUE(trending) << "no category with the identifier \"trending\" feeds the carousel";
}

TEST_F(ShippedCatalogue, OffersColourPictureAndShapedDesigns)
{
    int colour = 0;
    int pictured = 0;
    int shaped = 0;
    ForEachDesign([&](const ordered_json&, const ordered_json& entry) {
        const auto& design = entry["json"];
        const bool hasPicture = design["FrontImage"] != "" || design["BackImage"] != "";
        // The cut-out is tested first, so a shaped design that also has a picture counts once, as
        // shaped. The three counts therefore never overlap.
        if (design["CutoutImage"] != "") {
            ++shaped;
            EXPECT_NE(design["Background"], "") << entry["identifier"] << ": a shaped design shows a background";
        } else if (hasPicture) {
            ++pictured;
        } else {
            ++colour;
        }
    });
    EXPECT_GE(colour, 3);
    EXPECT_GE(pictured, 3);
    EXPECT_GE(shaped, 3);
}

TEST_F(ShippedCatalogue, EveryPictureItNamesExists)
{
    // A list absent from the registry comes back empty, so every name looked up in it fails below
    // instead of being skipped.
    const PictureList faces = List(_registry, "SequinImages");
    const PictureList masks = List(_registry, "MaskCutters");
    const PictureList icons = List(_registry, "CreateImages");
    const PictureList backgrounds = List(_registry, "BackgroundTextures");
    const PictureList previews = List(_registry, "SequinSprites");
    const PictureList categorySprites = List(_registry, "CategorySprites");
    // (list, name) pairs named by the catalogue; empty names mean none.
    std::vector<std::pair<const PictureList*, std::string>> named;
    ForEachDesign([&](const ordered_json& category, const ordered_json& entry) {
        const auto& design = entry["json"];
        named.emplace_back(&faces, design["FrontImage"]);
        named.emplace_back(&faces, design["BackImage"]);
        named.emplace_back(&masks, design["CutoutImage"]);
        // The cut-out's name is looked up twice, because it needs both a mask and an icon.
        named.emplace_back(&icons, design["CutoutImage"]);
        named.emplace_back(&backgrounds, design["Background"]);
        // Previews are found by the design's name and not its identifier, which is why names have
        // to be unique too.
        named.emplace_back(&previews, entry["name"]);
        named.emplace_back(&categorySprites, category["name"]);
    });
    // Added by hand, so this sprite is required even if no category has that name.
    named.emplace_back(&categorySprites, "Favorite");
    for (const auto& [list, name] : named) {
        if (name.empty())
            continue;
        // The registry entry and the file are checked separately, since a name can be listed
        // without its picture being there. EXPECT lets the loop go on, so one run reports every
        // missing picture.
        EXPECT_TRUE(list->Has(name)) << name << " is not in the " << list->folder << " list";
        EXPECT_TRUE(std::filesystem::is_regular_file(list->File(name))) << list->File(name) << " is missing";
    }
}
