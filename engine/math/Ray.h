/*
 * Describes a ray by origin and direction.
 */
#pragma once
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    // The distance is a true length only while direction has unit length.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
