#include "app/surface/SequinFlipIndex.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cells per axis for a span; the float is clamped before it becomes an int.
int CellsFor(float span, float cell) {
    const float n = std::floor(span / cell) + 1.0f;
    return n < 1.0f ? 1 : (n > 1.0e6f ? 1000000 : static_cast<int>(n));
}

}  // namespace

void SequinFlipIndex::Clear() {
    entries_.clear();
    cellStart_.assign(1, 0);
    columns_ = rows_ = 0;
    usable_ = false;
}

void SequinFlipIndex::Build(const engine::GameObject& root, float cellSize) {
    root_ = &root;
    rootMatrix_ = root.transform().localToWorldMatrix();
    childrenVersion_ = root.childrenVersion();
    Clear();
    entries_.reserve(root.childCount());
    for (const auto& child : root.children()) {
        const glm::vec3 p = child->transform().position();
        if (!Finite(p)) {
            Clear();
            return;
        }
        entries_.push_back({p, &child->transform()});
    }
    usable_ = true;
    if (entries_.empty()) return;

    minX_ = maxX_ = entries_[0].position.x;
    minZ_ = maxZ_ = entries_[0].position.z;
    for (const Entry& e : entries_) {
        minX_ = std::min(minX_, e.position.x);
        maxX_ = std::max(maxX_, e.position.x);
        minZ_ = std::min(minZ_, e.position.z);
        maxZ_ = std::max(maxZ_, e.position.z);
    }
    // A cell about one reach wide keeps a query to a few cells; far more cells than sequins
    // would only cost memory, so the cell grows until the grid stays small.
    cell_ = (std::isfinite(cellSize) && cellSize > 0) ? cellSize : 1.0f;
    const std::size_t limit = 4 * entries_.size() + 64;
    for (;;) {
        columns_ = CellsFor(maxX_ - minX_, cell_);
        rows_ = CellsFor(maxZ_ - minZ_, cell_);
        if (static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) <= limit) break;
        cell_ *= 2.0f;
    }

    // Counting sort by cell, stable, so each cell keeps child order.
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    std::vector<std::uint32_t> cellOf(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const glm::vec3 p = entries_[i].position;
        cellOf[i] = static_cast<std::uint32_t>(CellZ(p.z) * columns_ + CellX(p.x));
        ++cellStart_[cellOf[i] + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    std::vector<Entry> sorted(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) sorted[next[cellOf[i]]++] = entries_[i];
    entries_ = std::move(sorted);
}

bool SequinFlipIndex::IsCurrent(const engine::GameObject& root) const {
    return root_ == &root && childrenVersion_ == root.childrenVersion() &&
           rootMatrix_ == root.transform().localToWorldMatrix();
}

int SequinFlipIndex::CellX(float x) const {
    // Monotone in x, so a sequin at or beyond a query bound falls in or beyond its cell.
    const float f = std::floor((x - minX_) / cell_);
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(columns_) ? columns_ - 1 : static_cast<int>(f);
}

int SequinFlipIndex::CellZ(float z) const {
    const float f = std::floor((z - minZ_) / cell_);
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(rows_) ? rows_ - 1 : static_cast<int>(f);
}

bool SequinFlipIndex::RangeAround(glm::vec3 center, float reach, CellRange& out) const {
    if (!usable_ || !Finite(center) || !std::isfinite(reach)) return false;
    out = {0, -1, 0, -1};  // nothing to visit
    if (entries_.empty()) return true;
    // The distance is rounded; widening the bounds by far more than its error keeps every
    // sequin whose rounded distance is within reach inside the range.
    const float r = std::max(reach, 0.0f);
    const float margin = 1.0e-4f * (1.0f + r + std::fabs(center.x) + std::fabs(center.z));
    const float wide = r + margin;
    // A query wholly beside the grid (a parked effector) visits nothing, not the edge cells.
    if (center.x + wide < minX_ || center.x - wide > maxX_ || center.z + wide < minZ_ || center.z - wide > maxZ_)
        return true;
    out = {CellX(center.x - wide), CellX(center.x + wide), CellZ(center.z - wide), CellZ(center.z + wide)};
    return true;
}
