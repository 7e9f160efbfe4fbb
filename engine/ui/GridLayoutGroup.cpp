/*
 * Works out how many columns and rows the children take, then gives each child a cell position and
 * the common cell size. CellCounts supplies the grid's limits, and Arrange trims them to the block
 * in use. That block is aligned as a whole before the child indices are turned into columns and
 * rows.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int FitCount(float available, float cell, float gap) {
    // The small slack keeps an exact fit from losing a cell to rounding.
    if (cell + gap <= 0) return 1;
    // n cells need only n - 1 gaps, so one gap is added to the space first: 320 units with cells
    // of 100 and gaps of 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

glm::ivec2 GridLayoutGroup::CellCounts(int count, glm::vec2 areaSize) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return {fixed, CeilDiv(count, fixed)};
        case Constraint::FixedRowCount: return {CeilDiv(count, fixed), fixed};
        case Constraint::Flexible: break;
    }
    return {FitCount(areaSize.x - padding.horizontal(), cellSize.x, spacing.x),
            FitCount(areaSize.y - padding.vertical(), cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(const Rect& area) {
    const int count = ChildCount();
    if (count == 0) return;
    const glm::ivec2 cells = CellCounts(count, area.size());
    const bool byRows = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, byRows ? cells.x : cells.y);
    glm::ivec2 used;
    if (byRows) {
        // Trimmed to the children present, so a short row is aligned by its real width: 2 children
        // where 5 columns fit use 2.
        used.x = std::clamp(cells.x, 1, count);
        used.y = std::clamp(cells.y, 1, CeilDiv(count, perLine));
    } else {
        used.y = std::clamp(cells.y, 1, count);
        used.x = std::clamp(cells.x, 1, CeilDiv(count, perLine));
    }
    const glm::vec2 required(used.x * cellSize.x + (used.x - 1) * spacing.x,
                             used.y * cellSize.y + (used.y - 1) * spacing.y);
    const glm::vec2 start(StartOffset(Axis::Horizontal, required.x, area),
                          StartOffset(Axis::Vertical, required.y, area));
    // Relies on the order of the Corner values: odd ones are on the right, and 2 and 3 are at the
    // bottom.
    const int corner = static_cast<int>(startCorner);
    const bool fromRight = corner % 2 == 1;
    const bool fromBottom = corner / 2 == 1;

    ForEachChild([&](RectTransform& child, int i) {
        int col = byRows ? i % perLine : i / perLine;
        int row = byRows ? i / perLine : i % perLine;
        if (fromRight) col = used.x - 1 - col;
        if (fromBottom) row = used.y - 1 - row;
        SetChildAlongAxis(child, Axis::Horizontal, start.x + (cellSize.x + spacing.x) * col, cellSize.x);
        SetChildAlongAxis(child, Axis::Vertical, start.y + (cellSize.y + spacing.y) * row, cellSize.y);
    });
}

}  // namespace engine
