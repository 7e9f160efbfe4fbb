/*
 * Keeps a mask of marked cells over the viewport and turns it into pixel rectangles. Reset sizes
 * and clears the grid, the Mark methods set cells, and Rectangles merges equal runs of
 * neighbouring rows into disjoint rectangles, clipped to the viewport, without clearing the marks.
 */
#include "engine/render/DirtyCells.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DirtyCells::Reset(glm::ivec2 viewport) {
    viewport_ = viewport;
    // Rounds up, so that a partly filled last column or row still gets cells.
    cells_ = {(std::max(viewport.x, 0) + kCell - 1) / kCell, (std::max(viewport.y, 0) + kCell - 1) / kCell};
    mask_.assign(static_cast<std::size_t>(cells_.x) * static_cast<std::size_t>(cells_.y), 0);
    marked_ = 0;
}

void DirtyCells::MarkAll() {
    std::fill(mask_.begin(), mask_.end(), std::uint8_t{255});
    marked_ = mask_.size();
}

// rect is min x, min y, max x, max y in pixels. The maximum is included, so equal edges still mark
// a cell.
void DirtyCells::MarkPixels(glm::vec4 rect) {
    if (all() || rect.z < rect.x || rect.w < rect.y) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)) / kCell);
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)) / kCell);
    const int x1 = std::min(cells_.x - 1, static_cast<int>(std::floor(rect.z)) / kCell);
    const int y1 = std::min(cells_.y - 1, static_cast<int>(std::floor(rect.w)) / kCell);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t& cell = mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cells_.x) + static_cast<std::size_t>(x)];
            // Skipping marked cells keeps marked_ a count of distinct cells when rectangles
            // overlap.
            if (cell) continue;
            cell = 255;
            ++marked_;
        }
}

const std::vector<glm::ivec4>& DirtyCells::Rectangles() {
    rects_.clear();
    std::vector<glm::ivec4>& open = open_;  // runs of the row below, in cells, still growing upwards
    std::vector<glm::ivec4>& runs = runs_;
    open.clear();
    // The extra pass above the last row finds no runs, which finishes the rectangles still open.
    for (int y = 0; y <= cells_.y; ++y) {
        runs.clear();
        for (int x = 0; y < cells_.y && x < cells_.x;) {
            if (!mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cells_.x) + static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cells_.x && mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(cells_.x) + static_cast<std::size_t>(x)]) ++x;
            runs.emplace_back(start, y, x, y + 1);
        }
        // A run of the row below continues if this row has the same run; else it is finished.
        for (const glm::ivec4& o : open) {
            auto same = std::find_if(runs.begin(), runs.end(), [&](const glm::ivec4& r) { return r.x == o.x && r.z == o.z; });
            if (same != runs.end()) {
                // The run takes over the lower start. Two rows with cells 0 and 1 marked, then one
                // with cell 0, give the cell rectangles (0,0,2,2) and (0,2,1,3).
                same->y = o.y;
            } else {
                rects_.emplace_back(o.x * kCell, o.y * kCell, std::min(o.z * kCell, viewport_.x),
                                    std::min(o.w * kCell, viewport_.y));
            }
        }
        std::swap(open, runs);
    }
    // This is a member buffer, which the next call overwrites.
    return rects_;
}

}  // namespace engine
