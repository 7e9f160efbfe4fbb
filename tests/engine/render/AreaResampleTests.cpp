// Pictures made smaller by area: whole blocks average exactly, partial pixels count by the share
// they cover, the mean of a picture survives any ratio, and transparent pixels do not darken
// what is opaque.
#include "engine/render/AreaResample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::AreaResample;

namespace {

using Pixels = std::vector<std::uint8_t>;

Pixels Picture(int width, int height, std::uint8_t (*grey)(int x, int y)) {
    Pixels rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = grey(x, y);
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    return rgba;
}

double MeanGrey(const Pixels& rgba) {
    double sum = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i];
    return sum / static_cast<double>(rgba.size() / 4);
}

}  // namespace

TEST(AreaResample, WholeBlocksAverageExactly) {
    // 4 × 2 in blocks of 2 × 2: 0 and 200 on the left, 100 everywhere on the right.
    const Pixels rgba = Picture(4, 2, [](int x, int y) -> std::uint8_t { return x < 2 ? (y == 0 ? 0 : 200) : 100; });
    const Pixels out = AreaResample::Shrink(rgba, 4, 2, 2, 1);
    ASSERT_EQ(out, (Pixels{100, 100, 100, 255, 100, 100, 100, 255}));
}

TEST(AreaResample, PartialPixelsCountByTheShareTheyCover) {
    // Three pixels to two: each new one takes one whole pixel and half of the middle one.
    const Pixels rgba = Picture(3, 1, [](int x, int) -> std::uint8_t { return x == 0 ? 0 : x == 1 ? 90 : 210; });
    const Pixels out = AreaResample::Shrink(rgba, 3, 1, 2, 1);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(out[4], 170);  // (90 / 2 + 210) / 1.5
}

TEST(AreaResample, TheMeanSurvivesEveryRatio) {
    const Pixels rgba = Picture(97, 61, [](int x, int y) -> std::uint8_t { return static_cast<std::uint8_t>((x * 7 + y * 13) % 256); });
    struct Size {
        int width, height;
    };
    for (Size to : {Size{97, 61}, Size{50, 30}, Size{33, 17}, Size{7, 5}, Size{1, 1}}) {
        SCOPED_TRACE(std::to_string(to.width) + "x" + std::to_string(to.height));
        const Pixels out = AreaResample::Shrink(rgba, 97, 61, to.width, to.height);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(to.width * to.height * 4));
        EXPECT_NEAR(MeanGrey(out), MeanGrey(rgba), 0.5);
    }
    EXPECT_EQ(AreaResample::Shrink(rgba, 97, 61, 97, 61), rgba) << "the same size is the same picture";
}

TEST(AreaResample, TransparentPixelsDoNotDarkenTheirNeighbours) {
    // Opaque red beside a transparent pixel whose colour is black.
    const Pixels rgba{255, 0, 0, 255, 0, 0, 0, 0};
    const Pixels out = AreaResample::Shrink(rgba, 2, 1, 1, 1);
    EXPECT_EQ(out, (Pixels{255, 0, 0, 128}));
    EXPECT_EQ(AreaResample::Shrink(Pixels{9, 9, 9, 0}, 1, 1, 1, 1), (Pixels{0, 0, 0, 0})) << "nothing to show";
}

TEST(AreaResample, LargerSizesAndWrongPicturesGiveNothing) {
    const Pixels rgba = Picture(4, 4, [](int, int) -> std::uint8_t { return 1; });
    EXPECT_TRUE(AreaResample::Shrink(rgba, 4, 4, 5, 4).empty());
    EXPECT_TRUE(AreaResample::Shrink(rgba, 4, 4, 0, 2).empty());
    EXPECT_TRUE(AreaResample::Shrink(rgba, 4, 5, 2, 2).empty()) << "too few pixels for the size";
    EXPECT_TRUE(AreaResample::Shrink({}, 0, 0, 1, 1).empty());
}
