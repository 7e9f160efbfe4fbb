/*
 * Stores one corner and the extents; the far corner, centre and hit test are computed from them.
 */
#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // Corners are not sorted: x from 5 to 2 gives width -3, and Contains then rejects every point.
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so touching rectangles share their common edge.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
