// The tile lists of the one-pass sequin drawing: a pixel is only tested against the sequins of
// its tile, so every pixel a sequin can cover must lie in a tile that lists it.
#include "engine/render/SequinTiles.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using engine::SequinBound;
using engine::SequinTiles;

namespace {

// The toy's camera: 13 above the X–Z plane looking down, screen up along +Z.
glm::mat4 DefaultViewProjection(glm::ivec2 viewport) {
    // The view runs straight down Y, so the up vector must be another axis; one parallel to the
    // view would give a degenerate matrix.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 13, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, 1));
    // Both sides are cast before dividing, as 270 / 480 in integers would be 0.
    return glm::perspective(glm::radians(60.0f), static_cast<float>(viewport.x) / static_cast<float>(viewport.y), 0.3f,
                            1000.0f) *
           view;
}

// The pixel must lie inside the viewport the tiles were built for, because the tile index is not
// checked here.
bool Lists(const SequinTiles& tiles, glm::ivec2 pixel, std::uint32_t sequin) {
    const glm::ivec2 t = pixel / tiles.tileSize();
    // Tiles are stored row by row with two numbers each, first index and count. With 10 tiles per
    // row, tile (3, 2) starts at (2 * 10 + 3) * 2 = 46.
    const std::size_t at = (static_cast<std::size_t>(t.y) * static_cast<std::size_t>(tiles.tileCount().x) + static_cast<std::size_t>(t.x)) * 2;
    const std::uint32_t first = tiles.ranges()[at], count = tiles.ranges()[at + 1];
    const auto& idx = tiles.indices();
    // For a tile with count 0 both ends of the search coincide, so find returns the end and the
    // answer is false.
    return std::find(idx.begin() + first, idx.begin() + first + count, sequin) != idx.begin() + first + count;
}

}  // namespace

TEST(SequinTiles, EveryPixelASequinMayCoverListsIt) {
    const glm::ivec2 viewport(270, 480);
    const glm::mat4 vp = DefaultViewProjection(viewport);
    // A fixed seed repeats the same sequins on each run, so a reported index can be looked into
    // again.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-5, 5), z(-8, 8), size(0.05f, 0.6f), unit(-1, 1);
    std::vector<SequinBound> sequins;
    for (int i = 0; i < 400; ++i) sequins.push_back({{x(rng), unit(rng) * 0.2f, z(rng)}, size(rng)});
    SequinTiles tiles;
    tiles.Build(sequins, vp, viewport);
    int probed = 0;
    for (std::uint32_t i = 0; i < sequins.size(); ++i) {
        for (int k = 0; k < 64; ++k) {
            // Points of the sphere's surface: as far as a turned disc can reach.
            const glm::vec3 dir = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) + glm::vec3(1e-4f));
            const glm::vec4 clip = vp * glm::vec4(sequins[i].center + dir * sequins[i].radius, 1);
            // Dividing by w gives -1 to 1, which is moved to 0 to 1 and scaled to pixels; the
            // view's centre lands on (135, 240).
            const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport);
            // Points off the screen have no tile, and looking one up would read outside the
            // ranges.
            if (px.x < 0 || px.y < 0 || px.x >= viewport.x || px.y >= viewport.y) continue;
            ASSERT_TRUE(Lists(tiles, glm::ivec2(px), i)) << "sequin " << i << " at pixel " << px.x << "," << px.y;
            ++probed;
        }
    }
    // Of 400 * 64 = 25600 points, enough must have been on screen; otherwise skipping them all
    // would pass.
    EXPECT_GT(probed, 10000);
}

TEST(SequinTiles, OffScreenSequinsAreListedNowhere) {
    const glm::ivec2 viewport(270, 480);
    // At this height the camera sees about 7.5 units up and down and 4.2 to each side, so only the
    // first sequin is in view.
    const std::vector<SequinBound> sequins = {{{0, 0, 0}, 0.3f}, {{40, 0, 0}, 0.3f}, {{0, 0, -90}, 0.3f}};
    SequinTiles tiles;
    tiles.Build(sequins, DefaultViewProjection(viewport), viewport);
    EXPECT_TRUE(std::all_of(tiles.indices().begin(), tiles.indices().end(), [](std::uint32_t i) { return i == 0; }));
    // all_of is also true for an empty list, so the line above proves nothing without this one.
    EXPECT_FALSE(tiles.indices().empty());
    const glm::ivec4 covered = tiles.coveredPixels();
    EXPECT_LT(covered.x, 135);
    EXPECT_GT(covered.z, 135);
    // One unit is about 32 pixels here, so a sequin 0.6 wide covers about 19; the limit leaves
    // room for rounding outwards.
    EXPECT_LT(covered.z - covered.x, 40);
}

TEST(SequinTiles, SmallerSequinsGetSmallerTiles) {
    const glm::ivec2 viewport(540, 960);
    SequinTiles big, small;
    big.Build(std::vector<SequinBound>{{{0, 0, 0}, 0.4f}}, DefaultViewProjection(viewport), viewport);
    small.Build(std::vector<SequinBound>{{{0, 0, 0}, 0.04f}}, DefaultViewProjection(viewport), viewport);
    EXPECT_GT(big.tileSize(), small.tileSize());
}

TEST(SequinTiles, NoSequinsNoLists) {
    SequinTiles tiles;
    tiles.Build({}, DefaultViewProjection({100, 100}), {100, 100});
    EXPECT_TRUE(tiles.indices().empty());
    const glm::ivec4 covered = tiles.coveredPixels();
    // With nothing covered the maximum lies below the minimum, so a width taken from it would be
    // negative.
    EXPECT_LT(covered.z, covered.x);
}
