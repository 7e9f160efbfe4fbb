// The mip chain made on the CPU: each level half the one above down to one pixel, each pixel
// the mean of those above it, odd edges included.
#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

using engine::MipChain;
using engine::MipLevel;

namespace {

std::vector<std::uint8_t> Grey(std::initializer_list<std::uint8_t> values) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
    return rgba;
}

TEST(MipChain, EveryLevelHalvesDownToOnePixel) {
    const auto levels = MipChain::Below(std::vector<std::uint8_t>(256 * 64 * 4, 7), 256, 64);
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels.front().width, 128);
    EXPECT_EQ(levels.front().height, 32);
    EXPECT_EQ(levels[5].width, 4);
    EXPECT_EQ(levels[5].height, 1);
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
    EXPECT_EQ(levels.back().rgba, (std::vector<std::uint8_t>{7, 7, 7, 7}));
    EXPECT_TRUE(MipChain::Below({255, 255, 255, 255}, 1, 1).empty());
}

TEST(MipChain, APixelIsTheRoundedMeanOfThoseAboveItAnOddEdgeReadsItsLastPixel) {
    // 3 × 2: the right column has no partner and is averaged with itself.
    const MipLevel above{3, 2, Grey({0, 100, 30, 2, 101, 31})};
    const MipLevel half = MipChain::Half(above);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], (0 + 100 + 2 + 101 + 2) / 4);
    EXPECT_EQ(half.rgba[3], 255);
}

}  // namespace
