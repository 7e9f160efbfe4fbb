// The dirty rectangles the scene target redraws: together they must cover every dirty cell and
// nothing else, or a frame keeps stale pixels or pays for clean ones.
#include "engine/render/DirtyCells.h"

#include <gtest/gtest.h>

#include <random>

using engine::DirtyCells;

namespace {

// Per pixel of the frame, how many rectangles cover it.
std::vector<int> Coverage(DirtyCells& cells, glm::ivec2 frame) {
    std::vector<int> cover(static_cast<std::size_t>(frame.x * frame.y), 0);
    for (const glm::ivec4& r : cells.Rectangles()) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.z <= frame.x && r.w <= frame.y && r.x < r.z && r.y < r.w);
        for (int y = r.y; y < r.w; ++y)
            for (int x = r.x; x < r.z; ++x) ++cover[static_cast<std::size_t>(y * frame.x + x)];
    }
    return cover;
}

bool Dirty(const DirtyCells& cells, int x, int y) {
    return cells.mask()[static_cast<std::size_t>((y / DirtyCells::kCell) * cells.cells().x + x / DirtyCells::kCell)] != 0;
}

}  // namespace

TEST(DirtyCells, RectanglesCoverTheDirtyCellsOnceAndNothingElse) {
    const glm::ivec2 frame(90, 70);  // not a whole number of cells: the last ones are cut
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-20, 100), y(-20, 80), size(0, 30);
    for (int round = 0; round < 20; ++round) {
        DirtyCells cells;
        cells.Reset(frame);
        for (int i = 0; i < round; ++i) {
            const float x0 = x(rng), y0 = y(rng);
            cells.MarkPixels({x0, y0, x0 + size(rng), y0 + size(rng)});
        }
        const std::vector<int> cover = Coverage(cells, frame);
        for (int py = 0; py < frame.y; ++py)
            for (int px = 0; px < frame.x; ++px)
                ASSERT_EQ(cover[static_cast<std::size_t>(py * frame.x + px)], Dirty(cells, px, py) ? 1 : 0)
                    << "round " << round << " pixel " << px << "," << py;
    }
}

TEST(DirtyCells, MarksWhatARectangleTouchesOnly) {
    DirtyCells cells;
    cells.Reset({64, 64});
    EXPECT_TRUE(cells.none());
    cells.MarkPixels({15.5f, 0, 16.0f, 3});  // touches the first two cells of the bottom row
    cells.MarkPixels({-50, -50, -1, -1});     // off the frame
    cells.MarkPixels({40, 40, 30, 50});       // empty
    std::size_t marked = 0;
    for (auto m : cells.mask()) marked += m != 0;
    EXPECT_EQ(marked, 2u);
    EXPECT_TRUE(Dirty(cells, 0, 0) && Dirty(cells, 16, 0));
    cells.MarkAll();
    EXPECT_TRUE(cells.all());
    ASSERT_EQ(cells.Rectangles().size(), 1u);
    EXPECT_EQ(cells.Rectangles()[0], glm::ivec4(0, 0, 64, 64));
}
