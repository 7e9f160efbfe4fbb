// The picture lists and the pictures themselves: every listed file exists, the option lists hold
// what the create flow needs, masks have the grid's proportions and are black around a shape
// that spans most of their width, and the glitter texture tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/surface/SurfaceView.h"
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

TEST_F(ShippedPictures, MasksHaveTheDefaultGridsProportionsAndAreBlackAroundAWideShape)
{
    // The app maps a mask onto the default surface's grid of sequin centres at the mask's own
    // proportions: masks of those proportions fill the portrait screen's shape area exactly.
    const glm::vec2 grid = SurfaceView::Default().layout.HalfSpan();
    for (const std::string& name : List(_registry, "MaskCutters").items) {
        const PngImage mask = Load(AssetsDir() / "Masks" / (name + ".png"));
        const int w = mask.Width();
        const int h = mask.Height();
        EXPECT_NEAR(static_cast<double>(w) / h, grid.x / grid.y, 0.005) << name;
        // Black all round, so that sequins beyond the picture (which read its edge) are outside.
        for (int x = 0; x < w; ++x) {
            EXPECT_TRUE(Black(mask.At(x, 0)) && Black(mask.At(x, h - 1))) << name << " column " << x;
        }
        for (int y = 0; y < h; ++y) {
            EXPECT_TRUE(Black(mask.At(0, y)) && Black(mask.At(w - 1, y))) << name << " row " << y;
        }
        EXPECT_FALSE(Black(mask.At(w / 2, h / 2))) << name << " is empty in the middle";
        // The shape spans most of the width (even the drop, the narrowest), so that its sequins
        // are not tiny.
        int left = w, right = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (Black(mask.At(x, y)))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_GT(right - left + 1, 0.7 * w) << name;
    }
}

TEST_F(ShippedPictures, TheCircleMaskIsRound)
{
    const PngImage mask = Load(AssetsDir() / "Masks" / "Circle.png");
    int top = mask.Height(), bottom = -1, left = mask.Width(), right = -1;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (Black(mask.At(x, y)))
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_NEAR(bottom - top, right - left, 2);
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
