#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The points p with dot(normal, p) + distance == 0; normal is unit length and points to the
// side that counts as inside for frustum tests.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;

    static Plane FromCoefficients(glm::vec4 abcd);  // normalises
    float GetDistanceToPoint(glm::vec3 p) const;
};

}  // namespace engine
