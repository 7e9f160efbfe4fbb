// The asset registry's name lookups and the option lists of the creation panels.
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "engine/ui/Sprite.h"
#include "tests/app/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace model_tests {
namespace {

using TextureArray = std::vector<std::shared_ptr<engine::Texture>>;

// One row per by-name lookup. `array` hands out a mutable reference, so the test can fill the very
// list that `lookup` searches. `message` is the text expected between the "debug: " prefix and the
// requested name.
struct LookupCase {
    const char* name;
    std::function<TextureArray&(WModel&)> array;
    std::function<std::shared_ptr<engine::Texture>(const WModel&, const std::string&)> lookup;
    const char* message;
};

// WithParamInterface is mixed into the existing fixture, so the cases share the fixture's
// `registry` and `Picture` helpers. gtest builds a new fixture object for each row, which keeps
// rows independent.
class RegistryLookup : public ModelFixture, public testing::WithParamInterface<LookupCase> {};

TEST_P(RegistryLookup, FirstExactNameElseNoneWithItsDebugMessage) {
    const auto& c = GetParam();
    auto heart = Picture("Heart");
    auto second = Picture("Heart");
    // Star stands in front so that a lookup returning simply the first element fails. The two
    // Hearts are separate objects with one name, and the pointer comparison below tells the first
    // from its duplicate.
    c.array(registry) = {Picture("Star"), heart, second};
    testing_support::LogCapture log;
    engine::Log::SetDebugEnabled(true);
    EXPECT_EQ(c.lookup(registry, "Heart"), heart);
    // A hit must stay silent even with debug output switched on.
    EXPECT_TRUE(log.lines().empty());
    // Names are compared with their case, so "heart" misses although two Hearts are in the list.
    EXPECT_EQ(c.lookup(registry, "heart"), nullptr);
    EXPECT_TRUE(log.Contains(std::string("debug: ") + c.message + "heart"));
    // Drops the line of the miss above. Without this the last check would find it and fail,
    // although nothing was logged with debug off.
    log.Clear();
    engine::Log::SetDebugEnabled(false);
    EXPECT_EQ(c.lookup(registry, "Moon"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Each row pairs a lookup with the one list it reads and its own message. GetFrontImageByName
// searches SequinImages, yet its message says FrontImages, so that text can't be derived from the
// member name. The last lambda turns `name` into the test's suffix, which gtest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Operations, RegistryLookup,
    testing::Values(
        LookupCase{"GetCutOutByName", [](WModel& w) -> TextureArray& { return w.MaskCutters; },
                   [](const WModel& w, const std::string& n) { return w.GetCutOutByName(n); },
                   "File Does Not Exist in MaskCutters array = "},
        LookupCase{"GetIconByName", [](WModel& w) -> TextureArray& { return w.CreateImages; },
                   [](const WModel& w, const std::string& n) { return w.GetIconByName(n); },
                   "File Does Not Exist in CreateImages array = "},
        LookupCase{"GetFrontImageByName", [](WModel& w) -> TextureArray& { return w.SequinImages; },
                   [](const WModel& w, const std::string& n) { return w.GetFrontImageByName(n); },
                   "File Does Not Exist in FrontImages array = "},
        LookupCase{"GetBackGroundImage", [](WModel& w) -> TextureArray& { return w.BackgroundTextures; },
                   [](const WModel& w, const std::string& n) { return w.GetBackGroundImage(n); },
                   "File Does Not Exist in BackgroundTextures array = "}),
    [](const testing::TestParamInfo<LookupCase>& p) { return std::string(p.param.name); });

// Only MaskCutters is filled, so a lookup that fell back to that list would return a picture here
// instead of null.
TEST_F(ModelFixture, EachLookupSearchesItsOwnArrayOnly) {
    registry.MaskCutters = {Picture("Heart")};
    EXPECT_EQ(registry.GetIconByName("Heart"), nullptr);
    EXPECT_EQ(registry.GetFrontImageByName("Heart"), nullptr);
    EXPECT_EQ(registry.GetBackGroundImage("Heart"), nullptr);
}

TEST_F(ModelFixture, ShapesListFullScreenFirstWhereverItIs) {
    // FullScreen sits at index 2, neither first nor last, so the list must really move it to the
    // front. Its 8 by 6 size also gives the rectangle check below unequal sides, which exposes
    // swapped width and height.
    registry.CreateImages = {Picture("Heart"), Picture("Star"), Picture("FullScreen", 8, 6), Picture("Cat")};
    const std::vector<ButtonInfo> shapes = model.GetShapes();
    ASSERT_EQ(shapes.size(), 4u);
    // The FullScreen entry carries an empty notification instead of its picture's name. The other
    // entries carry their names and keep their relative order.
    const std::vector<std::string> data = {"", "Heart", "Star", "Cat"};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].buttonName, "Sequin.Cutout") << i;
        EXPECT_EQ(shapes[i].notification, data[i]) << i;
        EXPECT_FALSE(shapes[i].color) << i;
        // Stops the test here on a null sprite, because the next line dereferences it.
        ASSERT_NE(shapes[i].sprite, nullptr) << i;
        // Maps a position in the list back to CreateImages: 0 gives 2 (FullScreen), 1 gives 0
        // (Heart), 2 gives 1 (Star) and 3 gives 3 (Cat). Entries that stood before FullScreen
        // shift by one, and those after it keep their index.
        EXPECT_EQ(shapes[i].sprite->texture(), registry.CreateImages[i == 0 ? 2 : i == 3 ? 3 : i - 1].get()) << i;
    }
    // The whole picture, pivot at the centre, 100 pixels per unit.
    EXPECT_EQ(shapes[0].sprite->rect(), (engine::Rect{0, 0, 8, 6}));
    EXPECT_EQ(shapes[0].sprite->pivot(), glm::vec2(0.5f));
    EXPECT_EQ(shapes[0].sprite->pixelsPerUnit(), 100.0f);
}

TEST_F(ModelFixture, ShapesWithoutFullScreenListTheIconsInOrder) {
    // The lower-case "fullscreen" does not count as the special picture. It stays in second place
    // and keeps its name as notification.
    registry.CreateImages = {Picture("Heart"), Picture("fullscreen")};
    const auto shapes = model.GetShapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].notification, "Heart");
    EXPECT_EQ(shapes[1].notification, "fullscreen");
}

TEST_F(ModelFixture, BackgroundsInRegistryOrder) {
    // The digits run 0, 2, 1 on purpose: a list sorted by name would come out as 0, 1, 2 and fail.
    registry.BackgroundTextures = {Picture("0Black"), Picture("2Sky"), Picture("1Night")};
    const auto backgrounds = model.GetBackgrounds();
    ASSERT_EQ(backgrounds.size(), 3u);
    const std::vector<std::string> names = {"0Black", "2Sky", "1Night"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(backgrounds[i].buttonName, "Temp.BG");
        EXPECT_EQ(backgrounds[i].notification, names[i]);
        EXPECT_FALSE(backgrounds[i].color);
        ASSERT_NE(backgrounds[i].sprite, nullptr);
        EXPECT_EQ(backgrounds[i].sprite->texture(), registry.BackgroundTextures[i].get());
    }
}

TEST_F(ModelFixture, ColoursAreElevenWithThePickerFirst) {
    // The picker's sprite is found in the model's SequinSprites and must be handed on as the same
    // object, not as a new sprite of the same texture.
    model.SequinSprites = {engine::Sprite::FromTexture(Picture("Color Picker"), "Color Picker")};
    const auto colours = model.GetColors();
    ASSERT_EQ(colours.size(), 11u);
    EXPECT_EQ(colours[0].buttonName, "Temp.Set.Color.Front.Multi");
    EXPECT_EQ(colours[0].sprite, model.SequinSprites[0]);
    EXPECT_EQ(colours[0].notification, "");
    EXPECT_FALSE(colours[0].color);
    // The exact JSON texts, in panel order. Number formatting counts too: whole values have no
    // decimal point, and 0.92156863 keeps its eight digits.
    const std::vector<std::string> data = {
        R"({"r":1,"g":0,"b":0,"a":1})",         R"({"r":0,"g":0,"b":1,"a":1})",
        R"({"r":0.917,"g":0.705,"b":0.176,"a":1})", R"({"r":0.5,"g":0.5,"b":0.5,"a":1})",
        R"({"r":0,"g":1,"b":1,"a":1})",         R"({"r":1,"g":0,"b":1,"a":1})",
        R"({"r":0.976,"g":0.482,"b":0.501,"a":1})", R"({"r":1,"g":0.92156863,"b":0.015686275,"a":1})",
        R"({"r":1,"g":0.7,"b":0,"a":1})",       R"({"r":0,"g":1,"b":0,"a":1})"};
    // Starts at 1 because entry 0 is the picker, so entry i matches data[i - 1] and the last one,
    // 10, matches data[9].
    for (std::size_t i = 1; i < colours.size(); ++i) {
        EXPECT_EQ(colours[i].buttonName, "Front.Color") << i;
        EXPECT_EQ(colours[i].notification, data[i - 1]) << i;
        EXPECT_TRUE(colours[i].color) << i;
        EXPECT_EQ(colours[i].sprite, nullptr) << i;
        // The notification must also parse back into a Color, so the text is usable as data and
        // not just equal to a literal.
        EXPECT_TRUE(JsonForm::Read<Color>(colours[i].notification).has_value()) << i;
    }
}

// SequinSprites is not set here. The picker entry still holds position 0 with a null sprite, so
// the ten colours behind it don't move up.
TEST_F(ModelFixture, ColoursWithoutAPickerPictureStillListTheOption) {
    const auto colours = model.GetColors();
    ASSERT_EQ(colours.size(), 11u);
    EXPECT_EQ(colours[0].sprite, nullptr);
}

}  // namespace
}  // namespace model_tests
