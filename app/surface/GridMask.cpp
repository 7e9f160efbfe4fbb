/*
 * Maps a mask picture over a surface's sequins. Record copies the children's positions into
 * parallel lists and takes their bounds; FitPicture can then derive stretch factors from those
 * bounds, and Sample turns a list index into a pixel. Record must come first, and again after
 * children are removed, because originalObjects holds plain pointers.
 */
#include "app/surface/GridMask.h"

#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

void GridMask::Record() {
    const auto& children = gameObject().children();
    // Emptied before the check for children, so a bare surface leaves no stale entries; the bounds
    // then keep their former values.
    originalObjects.clear();
    OriginalX.clear();
    OriginalY.clear();
    OriginalZ.clear();
    if (children.empty()) return;
    originalObjects.reserve(children.size());
    OriginalX.reserve(children.size());
    OriginalY.reserve(children.size());
    OriginalZ.reserve(children.size());
    const glm::vec3 first = children.front()->transform().position();
    smallestX = largestX = first.x;
    smallestZ = largestZ = first.z;
    smallestY = largestY = 0;
    for (const auto& child : children) {
        const glm::vec3 p = child->transform().position();
        originalObjects.push_back(&child->transform());
        OriginalX.push_back(p.x);
        OriginalY.push_back(p.y);
        OriginalZ.push_back(p.z);
        smallestX = std::min(smallestX, p.x);
        largestX = std::max(largestX, p.x);
        smallestY = std::min(smallestY, p.y);
        largestY = std::max(largestY, p.y);
        smallestZ = std::min(smallestZ, p.z);
        largestZ = std::max(largestZ, p.z);
    }
}

int GridMask::PixelIndex(float position, float lower, float upper, int size) {
    const float t = std::floor((position - lower) / (upper - lower) * static_cast<float>(size));
    // A single row or column of sequins divides by zero: it reads the first pixel.
    if (!std::isfinite(t)) return 0;
    // The upper bound itself would land one past the end: with bounds -2 to 2 and 8 pixels,
    // position 0 gives 4, while position 2 gives 8 and is clamped to 7.
    return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size - 1)));
}

engine::Color32 GridMask::Sample(std::size_t i) const {
    const int u = PixelIndex(OriginalX[i], smallestX * StretchX, largestX * StretchXB, ColorMap->width());
    const int v = PixelIndex(OriginalZ[i], smallestZ * StretchZ, largestZ * StretchZB, ColorMap->height());
    return ColorMap->GetPixel(u, v);
}

namespace {

// The factor that moves bound to target; a bound at 0 cannot be moved by a factor.
float FactorFor(float bound, float target) { return bound != 0.0f ? target / bound : 1.0f; }

}  // namespace

void GridMask::FitPicture() {
    StretchX = StretchXB = StretchZ = StretchZB = 1;
    const float width = largestX - smallestX, depth = largestZ - smallestZ;
    if (!HasMask() || originalObjects.empty() || width <= 0 || depth <= 0) return;
    const float aspect = static_cast<float>(ColorMap->width()) / static_cast<float>(ColorMap->height());
    // The largest rectangle of the picture's aspect inside the grid. For X -4 to 4, Z -2 to 2 and
    // a square picture, 8 / 4 exceeds 1, so the span is 4 by 4 and both X factors become 0.5.
    const glm::vec2 span = width / depth > aspect ? glm::vec2(depth * aspect, depth) : glm::vec2(width, width / aspect);
    const glm::vec2 centre(0.5f * (smallestX + largestX), 0.5f * (smallestZ + largestZ));
    StretchX = FactorFor(smallestX, centre.x - 0.5f * span.x);
    StretchXB = FactorFor(largestX, centre.x + 0.5f * span.x);
    StretchZ = FactorFor(smallestZ, centre.y - 0.5f * span.y);
    StretchZB = FactorFor(largestZ, centre.y + 0.5f * span.y);
}
