#include "app/surface/GridMask.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

void GridMask::Record() {
    const auto& children = gameObject().children();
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
    return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size - 1)));
}

engine::Color32 GridMask::Sample(std::size_t i) const {
    const int u = PixelIndex(OriginalX[i], smallestX * StretchX, largestX * StretchXB, ColorMap->width());
    const int v = PixelIndex(OriginalZ[i], smallestZ * StretchZ, largestZ * StretchZB, ColorMap->height());
    return ColorMap->GetPixel(u, v);
}
