#pragma once
// Places the children in a grid of equal cells, filled from a start corner along a start axis.
// Flexible grids fit as many cells per row (column) as the rectangle holds; a constraint fixes
// the number of columns or rows instead. The block of used cells is aligned inside the padded
// rectangle by the child alignment.
#include "engine/ui/LayoutGroup.h"

#include <glm/vec2.hpp>

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows that `count` children take in a rectangle of the given size.
    glm::ivec2 CellCounts(int count, glm::vec2 areaSize) const;

protected:
    void Arrange(const Rect& area) override;
};

}  // namespace engine
