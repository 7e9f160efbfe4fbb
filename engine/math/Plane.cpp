/*
 * Scales plane coefficients to a unit normal and measures signed distances from the plane.
 */
#include "engine/math/Plane.h"

#include <glm/geometric.hpp>

namespace engine {

Plane Plane::FromCoefficients(glm::vec4 abcd) {
    const glm::vec3 n(abcd);
    const float len = glm::length(n);
    // Both parts are divided, so (0, 2, 0, 4) becomes normal (0, 1, 0), distance 2.
    return Plane{n / len, abcd.w / len};
}

float Plane::GetDistanceToPoint(glm::vec3 p) const { return glm::dot(normal, p) + distance; }

}  // namespace engine
