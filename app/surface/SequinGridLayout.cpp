/*
 * Derives the grid's size from an extent or a sequin count, then computes a position from the
 * index alone: column i % columns, row i / columns, shifted by HalfSpan so the grid is centred.
 */
#include "app/surface/SequinGridLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The default view is about 8.44 units wide: 8.44 / 0.33 rounds up to 26, and the two extra make
// 28 columns.
int CellsToCover(float halfExtent, float spacing) {
    return static_cast<int>(std::ceil(2.0f * halfExtent / spacing)) + 2;
}

}  // namespace

SequinGridLayout SequinGridLayout::Covering(glm::vec2 halfExtent, float pitch) {
    const int columns = CellsToCover(halfExtent.x, pitch);
    const int rows = CellsToCover(halfExtent.y, pitch * kRowPitchRatio);
    return {columns, columns * rows, pitch, pitch * kDiscOverlap};
}

SequinGridLayout SequinGridLayout::WithCount(int sequins, float pitch) {
    const int n = std::max(sequins, 0);
    // Ten sequins give 4 columns, in rows of 4, 4 and 2. The minimum of 1 keeps columns a valid
    // divisor when n is 0.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    return {columns, n, pitch, pitch * kDiscOverlap};
}

glm::vec2 SequinGridLayout::HalfSpan() const {
    if (count <= 0) return glm::vec2(0);
    // An odd row reaches half a pitch further along x.
    const float shift = rows() > 1 ? 0.5f * pitch : 0.0f;
    return {0.5f * (static_cast<float>(std::min(columns, count) - 1) * pitch + shift),
            0.5f * static_cast<float>(rows() - 1) * rowPitch()};
}

glm::vec3 SequinGridLayout::Position(int i) const {
    const int column = i % columns, row = i / columns;
    const glm::vec2 half = HalfSpan();
    const float shift = (row % 2 == 1) ? 0.5f * pitch : 0.0f;
    return {-half.x + static_cast<float>(column) * pitch + shift, 0.0f, -half.y + static_cast<float>(row) * rowPitch()};
}
