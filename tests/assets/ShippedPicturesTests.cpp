// The picture lists and the pictures themselves: every listed file exists, the option lists hold
// what the create flow needs, masks are black outside and filled in the middle, and the glitter
// texture tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/assets/AssetsTestSupport.h"
#include "tools/assetgen/PngImage.h"

using namespace assets_test;

namespace {

class ShippedPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(AssetsDir().empty()) << "SEQUINS_ASSETS_DIR is not set";
        auto registry = ReadJson(AssetsDir() / "registry.json");
        ASSERT_TRUE(registry) << "registry.json is missing or not JSON";
        _registry = std::move(*registry);
    }

    PngImage Load(const std::filesystem::path& path) const
    {
        std::string error;
        auto image = PngImage::Load(path.string(), error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : PngImage(1, 1);
    }

    nlohmann::ordered_json _registry;
};

bool Black(const std::uint8_t* px)
{
    return px[0] == 0 && px[1] == 0 && px[2] == 0;
}

} // namespace

TEST_F(ShippedPictures, EveryListedPictureExistsOnceWithEnoughOfEachKind)
{
    const struct {
        const char* list;
        std::size_t atLeast;
    } lists[] = {{"MaskCutters", 10},   {"CreateImages", 11}, {"BackgroundTextures", 8},
                 {"SequinImages", 10},  {"CategorySprites", 6}, {"SequinSprites", 37}};
    for (const auto& expected : lists) {
        const PictureList list = List(_registry, expected.list);
        EXPECT_FALSE(list.folder.empty()) << expected.list;
        EXPECT_GE(list.items.size(), expected.atLeast) << expected.list;
        std::set<std::string> seen;
        for (const std::string& name : list.items) {
            EXPECT_TRUE(seen.insert(name).second) << expected.list << " lists " << name << " twice";
            EXPECT_TRUE(std::filesystem::is_regular_file(list.File(name))) << list.File(name) << " is missing";
        }
    }
}

TEST_F(ShippedPictures, CreateFlowFindsItsNamedPictures)
{
    const PictureList icons = List(_registry, "CreateImages");
    EXPECT_TRUE(icons.Has("FullScreen"));
    for (const std::string& mask : List(_registry, "MaskCutters").items)
        EXPECT_TRUE(icons.Has(mask)) << "no shape icon for the cut-out " << mask;
    EXPECT_TRUE(List(_registry, "BackgroundTextures").Has("0Black"));
    EXPECT_TRUE(List(_registry, "SequinSprites").Has("Color Picker"));
}

TEST_F(ShippedPictures, InterfaceSpritesLoadedByNameExist)
{
    std::vector<std::string> files = {"UI/Coin.png", "Textures/_PaintTex.png"};
    for (const char* button : {"Home", "Create", "Profile"}) {
        for (const char* state : {"_Selected", "_Deselected"})
            files.push_back(std::string("Sprites/") + button + state + ".png");
    }
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(AssetsDir() / file)) << file;
}

TEST_F(ShippedPictures, MasksAreBlackOutsideAndFilledInTheMiddle)
{
    for (const std::string& name : List(_registry, "MaskCutters").items) {
        const PngImage mask = Load(AssetsDir() / "Masks" / (name + ".png"));
        const int w = mask.Width();
        const int h = mask.Height();
        EXPECT_EQ(w, h) << name << " is not square";
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_TRUE(Black(mask.At(x, y))) << name << " corner (" << x << ", " << y << ") is not black";
        EXPECT_FALSE(Black(mask.At(w / 2, h / 2))) << name << " is empty in the middle";
        int inside = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                inside += Black(mask.At(x, y)) ? 0 : 1;
        }
        // A shape that fills too little wastes the surface; one that fills all is no cut-out.
        const double share = static_cast<double>(inside) / (w * h);
        EXPECT_GT(share, 0.2) << name;
        EXPECT_LT(share, 0.95) << name;
    }
}

TEST_F(ShippedPictures, GlitterTextureTilesWithoutSeam)
{
    const PngImage tex = Load(AssetsDir() / "Textures" / "_PaintTex.png");
    const int n = tex.Width();
    ASSERT_EQ(n, tex.Height());
    // Across the wrap (last column to first) the picture changes no more than between two
    // neighbouring columns inside it.
    auto columnStep = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < n; ++y)
            sum += std::abs(tex.At(a, y)[0] - tex.At(b, y)[0]);
        return sum / n;
    };
    auto rowStep = [&](int a, int b) {
        double sum = 0;
        for (int x = 0; x < n; ++x)
            sum += std::abs(tex.At(x, a)[0] - tex.At(x, b)[0]);
        return sum / n;
    };
    const double inner = (columnStep(n / 2 - 1, n / 2) + rowStep(n / 2 - 1, n / 2)) / 2.0;
    EXPECT_LT(columnStep(n - 1, 0), inner * 2.0 + 1.0);
    EXPECT_LT(rowStep(n - 1, 0), inner * 2.0 + 1.0);
}
