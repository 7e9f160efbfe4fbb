// Grid and horizontal layouts against hand-computed rectangles.
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// A 300 × 200 container at the top left of the screen (world x 0…300, y 760…960).
struct GridScene : UiTestScene {
    // Padding is left 5, right 5, top 10, bottom 0, which leaves 290 × 190 for cells. The
    // children's own 10 × 10 size should not survive, since the grid gives them its cell size.
    explicit GridScene(int children) {
        container = &Make("grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 200});
        grid = &container->AddComponent<GridLayoutGroup>();
        grid->cellSize = {80, 50};
        grid->spacing = {10, 5};
        grid->padding = {5, 5, 10, 0};
        for (int i = 0; i < children; ++i)
            items.push_back(&Make(("c" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0, 0}, {10, 10}, container));
    }
    // Top-left corner of child i, measured from the container's top-left corner (y downwards).
    glm::vec2 TopLeft(int i) {
        // Lays out again on each call, so a test can change the grid and ask at once.
        canvas.UpdateLayout();
        const Rect r = WorldRect(*items[static_cast<std::size_t>(i)]);
        // The container's top is at world y 960 and its left edge at 0, so only y needs
        // converting.
        return {r.x, 960 - (r.y + r.height)};
    }
    GameObject* container = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> items;
};

}  // namespace

TEST(GridLayout, FlexibleGridFillsRowsFromTheUpperLeft) {
    // Rows that fit: (200 − 10 + 5) / 55 = 3.5, so 3, although five children fill only two of
    // them.
    GridScene s(5);
    // (300 − 10 + 10) / 90 → 3 columns; 5 children use 3 × 2 cells.
    EXPECT_EQ(s.grid->CellCounts(5, {300, 200}), glm::ivec2(3, 3));
    // Cells are 90 apart across and 55 down. Child 2 is at 5 + 2 × 90 = 185; child 4 is second in
    // the second row, at (5 + 90, 10 + 55).
    EXPECT_EQ(s.TopLeft(0), glm::vec2(5, 10));
    EXPECT_EQ(s.TopLeft(2), glm::vec2(185, 10));
    EXPECT_EQ(s.TopLeft(4), glm::vec2(95, 65));
    const Rect cell = UiTestScene::WorldRect(*s.items[4]);
    EXPECT_EQ(cell.size(), glm::vec2(80, 50));
}

TEST(GridLayout, ChildAlignmentPlacesTheUsedBlock) {
    // The used block is 260 × 105 inside 290 × 190 of padded room: 30 and 85 to spare.
    struct Case { TextAnchor align; glm::vec2 first; };
    // Centre alignments add half the spare room to the padding: 5 + 15 = 20 and 10 + 42.5 = 52.5.
    // The lower right adds all of it: 5 + 30 and 10 + 85.
    for (Case c : {Case{TextAnchor::UpperLeft, {5, 10}}, Case{TextAnchor::UpperCenter, {20, 10}},
                   Case{TextAnchor::MiddleCenter, {20, 52.5f}}, Case{TextAnchor::LowerRight, {35, 95}}}) {
        GridScene s(5);
        s.grid->childAlignment = c.align;
        EXPECT_EQ(s.TopLeft(0), c.first) << static_cast<int>(c.align);
    }
}

// With one child the used block is a single cell, so 290 − 80 = 210 is spare, and centring moves
// it by 105.
TEST(GridLayout, SingleChildAlignsUpperLeftOrUpperCentre) {
    GridScene s(1);
    EXPECT_EQ(s.TopLeft(0), glm::vec2(5, 10));
    s.grid->childAlignment = TextAnchor::UpperCenter;
    EXPECT_EQ(s.TopLeft(0), glm::vec2(5 + (290 - 80) * 0.5f, 10));
}

TEST(GridLayout, StartCornerAndAxisAndConstraint) {
    {
        GridScene s(5);
        // The corner reverses the order inside the used block, which itself stays at the upper
        // left: child 0 takes the third column at 5 + 180 = 185, not the container's right edge.
        s.grid->startCorner = GridLayoutGroup::Corner::UpperRight;
        EXPECT_EQ(s.TopLeft(0), glm::vec2(185, 10));
        EXPECT_EQ(s.TopLeft(3), glm::vec2(185, 65));
    }
    {
        GridScene s(5);
        // Rows now fill upwards within the two used rows, so child 0 is in the lower one and child
        // 3 starts the upper one.
        s.grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
        EXPECT_EQ(s.TopLeft(0), glm::vec2(5, 65));
        EXPECT_EQ(s.TopLeft(3), glm::vec2(5, 10));
    }
    {
        GridScene s(5);  // columns first: 3 rows of room, 2 columns used
        s.grid->startAxis = Axis::Vertical;
        // Children 0 to 2 fill the first column, so child 4 is second in the second column.
        EXPECT_EQ(s.TopLeft(1), glm::vec2(5, 65));
        EXPECT_EQ(s.TopLeft(4), glm::vec2(95, 65));
    }
    {
        GridScene s(5);
        s.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Two columns are forced although three would fit, so child 4 starts a third row at 10 + 2
        // × 55 = 120.
        s.grid->constraintCount = 2;
        EXPECT_EQ(s.TopLeft(3), glm::vec2(95, 65));
        EXPECT_EQ(s.TopLeft(4), glm::vec2(5, 120));
    }
}

TEST(GridLayout, InactiveChildrenLeaveNoGap) {
    GridScene s(4);
    // An inactive child takes no cell: children 2 and 3 move up into cells 1 and 2.
    s.items[1]->SetActive(false);
    EXPECT_EQ(s.TopLeft(2), glm::vec2(95, 10));
    EXPECT_EQ(s.TopLeft(3), glm::vec2(185, 10));
}

TEST(GridLayout, OneRowStripLaysOutAlongItsContentWidth) {
    // A horizontal strip: content as high as its view, cells in one row; the width set by code.
    UiTestScene s;
    // The anchors stretch the content over the full 960 height but give it no width of its own.
    auto& content = s.Make("content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {20, 0};
    for (int i = 0; i < 6; ++i) s.Make("b", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1}, &content);
    // The width decides the column count: (720 + 20) / 120 gives 6, so all cells stay in one row.
    // The last starts at 5 × 120 = 600, its bottom at 960 − 100 = 860.
    RectTransform::Of(content)->SetSizeDelta({(100 + 20) * 6.0f, 0});
    s.canvas.UpdateLayout();
    const Rect last = UiTestScene::WorldRect(*content.GetChild(5));
    EXPECT_EQ(last.x, 600);
    EXPECT_EQ(last.y, 860);
}

TEST(GridLayout, CellsLandOnWholePixelsAtFractionalScale) {
    GridScene s(5);
    s.grid->cellSize = {80.4f, 50.2f};
    s.canvas.UpdateLayout();
    const Rect r = s.canvas.PixelAdjustRect(*RectTransform::Of(*s.items[4]));
    // Cell 4 spans 95.4…175.8 across: whole pixels 95…176.
    EXPECT_NEAR(r.width, 81, 1e-3);
    // Vertically the cell spans 844.6…894.8, which rounds to 845…895. The corners are rounded, not
    // the size, so the width can grow while the height shrinks.
    EXPECT_NEAR(r.height, 50, 1e-3);
}

TEST(HorizontalLayout, RowAlignmentAndExpansion) {
    // Lefts and top are measured from the row's top-left corner, which is also the screen's.
    struct Case {
        bool control, expand;
        TextAnchor align;
        std::vector<float> lefts, widths;
        float top;
    };
    // Heights stay at 40 in the 90 left by the padding, so 50 is spare: the middle puts the top at
    // 5 + 25 = 30 and the bottom at 5 + 50 = 55. In the spread case the second child starts at 10
    // + 50 + 10 + 80 / 3 = 96.6667.
    const std::vector<Case> cases = {
        // 180 of children and 20 of gaps in 280: 80 to spare, half of it before the row.
        {false, false, TextAnchor::MiddleCenter, {50, 110, 180}, {50, 60, 70}, 30},
        // Spread: each child gets a third of the spare room after it.
        {false, true, TextAnchor::UpperLeft, {10, 96.6667f, 193.3333f}, {50, 60, 70}, 5},
        // Controlled and expanded: equal shares of the room.
        {true, true, TextAnchor::LowerLeft, {10, 106.6667f, 203.3333f}, {86.6667f, 86.6667f, 86.6667f}, 55},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        auto& row = s.Make("row", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 100});
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.padding = {10, 10, 5, 5};
        h.spacing = 10;
        h.childControlWidth = c.control;
        h.childForceExpandWidth = c.expand;
        h.childAlignment = c.align;
        std::vector<GameObject*> kids;
        for (float w : {50.0f, 60.0f, 70.0f}) kids.push_back(&s.Make("k", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {w, 40}, &row));
        s.canvas.UpdateLayout();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const Rect r = UiTestScene::WorldRect(*kids[i]);
            EXPECT_NEAR(r.x, c.lefts[i], 1e-3) << i;
            EXPECT_NEAR(r.width, c.widths[i], 1e-3) << i;
            EXPECT_NEAR(960 - (r.y + r.height), c.top, 1e-3) << i;
        }
    }
}
