#pragma once
// A uniform grid over the world positions of a surface's sequins, in the X–Z plane, so that a
// flip pass visits only the cells within an effector's reach instead of every sequin.
//
// The grid only selects candidates; whether a candidate is within reach is decided by the
// caller with the same expression as the plain scan, on the same recorded positions, so the
// grid never changes the result. Cell ranges are widened by a margin that covers the rounding
// of the distance, so no sequin the plain scan would accept is left out.
//
// Sequins only rotate, which leaves their positions alone; the positions change only when the
// surface is moved, rescaled or its children change. IsCurrent notices both.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SequinFlipIndex {
public:
    struct Entry {
        glm::vec3 position;
        engine::Transform* sequin;
    };

    // Records the direct children of root; cells are about cellSize wide.
    void Build(const engine::GameObject& root, float cellSize);
    // False when root has moved, been rescaled or changed its children since Build.
    bool IsCurrent(const engine::GameObject& root) const;
    // False when a recorded position was not finite; callers then scan every sequin.
    bool usable() const { return usable_; }
    std::size_t size() const { return entries_.size(); }

    // Calls visit(entry) for every sequin that may lie within reach of center (a superset of
    // those that do). False, without a visit, when the index cannot answer (a non-finite
    // center or reach, or an unusable index): the caller must scan every sequin then.
    template <class Visit>
    bool ForEachNear(glm::vec3 center, float reach, Visit&& visit) const;

private:
    struct CellRange {
        int x0, x1, z0, z1;
    };
    bool RangeAround(glm::vec3 center, float reach, CellRange& out) const;
    int CellX(float x) const;
    int CellZ(float z) const;
    void Clear();

    const engine::GameObject* root_ = nullptr;
    glm::mat4 rootMatrix_{0};
    std::uint64_t childrenVersion_ = 0;
    bool usable_ = false;
    float cell_ = 1;
    float minX_ = 0, minZ_ = 0, maxX_ = 0, maxZ_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // columns_ * rows_ + 1 offsets into entries_
    std::vector<Entry> entries_;           // grouped by cell
};

template <class Visit>
bool SequinFlipIndex::ForEachNear(glm::vec3 center, float reach, Visit&& visit) const {
    CellRange r{};
    if (!RangeAround(center, reach, r)) return false;
    for (int z = r.z0; z <= r.z1; ++z) {
        const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_);
        const std::uint32_t begin = cellStart_[row + static_cast<std::size_t>(r.x0)];
        const std::uint32_t end = cellStart_[row + static_cast<std::size_t>(r.x1) + 1];
        // Cells of one row are contiguous, so a row's range is one run of entries.
        for (std::uint32_t i = begin; i < end; ++i) visit(entries_[i]);
    }
    return true;
}
