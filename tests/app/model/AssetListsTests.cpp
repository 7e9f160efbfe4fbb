// Filling the registry from the shipped picture lists: order kept, pictures named after their
// entries, missing pictures left out with a warning.
#include "app/model/AssetLists.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Sprite.h"
#include "tests/app/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace model_tests {
namespace {

// Writes small PNG files and a registry.json into the fixture's temporary assets folder, runs
// AssetLists::Fill, and checks the lists that end up in the WModel registry and in RModel. The
// files have to be in place before Fill is called, since the fixture itself only points the engine
// at the folder. Lists are mostly compared through texture names, so one comparison covers both
// the order and the naming.
class AssetListsTest : public ModelFixture {
protected:
    // Adds the .png ending itself, so callers pass the path as the lists spell it. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    void Png(const std::string& relative, int width = 2, int height = 2) {
        std::filesystem::create_directories((assets / relative).parent_path());
        ASSERT_TRUE(engine::PngCodec::Save(engine::Texture(width, height, engine::Color32{255, 255, 255, 255}),
                                           (assets / (relative + ".png")).string()));
    }
};

std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::Texture>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->name);
    return out;
}

TEST_F(AssetListsTest, FillsEveryListInItsOrder) {
    for (const char* p : {"Masks/Star", "Masks/Heart", "CreateImages/FullScreen", "CreateImages/Heart",
                          "Backgrounds/0Black", "SequinImages/Smile", "Categories/Animals",
                          "SequinSprites/Color Picker"})
        Png(p);
    Png("Backgrounds/1Night", 6, 4);
    // The two-entry lists are in reverse alphabetical order, so a Fill that sorted the names would
    // fail.
    assets.Write("registry.json", R"({
      "MaskCutters": {"folder": "Masks", "items": ["Star", "Heart"]},
      "CreateImages": {"folder": "CreateImages", "items": ["Heart", "FullScreen"]},
      "BackgroundTextures": {"folder": "Backgrounds", "items": ["1Night", "0Black"]},
      "SequinImages": {"folder": "SequinImages", "items": ["Smile"]},
      "CategorySprites": {"folder": "Categories", "items": ["Animals"]},
      "SequinSprites": {"folder": "SequinSprites", "items": ["Color Picker"]}})");
    ASSERT_TRUE(AssetLists::Fill(registry, model));
    EXPECT_EQ(Names(registry.MaskCutters), (std::vector<std::string>{"Star", "Heart"}));
    EXPECT_EQ(Names(registry.CreateImages), (std::vector<std::string>{"Heart", "FullScreen"}));
    EXPECT_EQ(Names(registry.BackgroundTextures), (std::vector<std::string>{"1Night", "0Black"}));
    // The other pictures are 2 wide, so 6 shows that entry 0 holds the 1Night picture and not just
    // its name.
    EXPECT_EQ(registry.BackgroundTextures[0]->width(), 6);
    EXPECT_EQ(Names(registry.SequinImages), (std::vector<std::string>{"Smile"}));
    ASSERT_EQ(model.CategorySprites.size(), 1u);
    EXPECT_EQ(model.CategorySprites[0]->name(), "Animals");
    EXPECT_NE(model.GetSpecificSequinSprite("Color Picker"), nullptr);
    EXPECT_EQ(model.GetShapes()[0].notification, "");
}

TEST_F(AssetListsTest, MissingPictureIsLeftOutWithAWarning) {
    Png("Masks/Heart");
    // Ghost has no file and 7 is not a string; both drop out and Heart remains. The other lists
    // are absent, yet Fill still returns true.
    assets.Write("registry.json", R"({"MaskCutters": {"folder": "Masks", "items": ["Ghost", "Heart", 7]}})");
    testing_support::LogCapture log;
    ASSERT_TRUE(AssetLists::Fill(registry, model));
    EXPECT_EQ(Names(registry.MaskCutters), (std::vector<std::string>{"Heart"}));
    EXPECT_TRUE(log.Contains("warning: AssetLists: no picture \"Masks/Ghost\""));
    EXPECT_TRUE(log.Contains("warning: AssetLists: no list \"SequinImages\""));
}

TEST_F(AssetListsTest, UnreadableListsChangeNothing) {
    registry.MaskCutters = {Picture("Keep")};
    testing_support::LogCapture log;
    // No registry.json exists yet, so this call covers a missing file; the second covers text that
    // is not JSON. Both must leave Keep in the registry.
    EXPECT_FALSE(AssetLists::Fill(registry, model));
    assets.Write("registry.json", "{not json");
    EXPECT_FALSE(AssetLists::Fill(registry, model));
    EXPECT_EQ(Names(registry.MaskCutters), (std::vector<std::string>{"Keep"}));
    EXPECT_TRUE(log.Contains("warning: AssetLists: the picture lists \"registry\" cannot be read"));
}

}  // namespace
}  // namespace model_tests
