#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray;

// An axis-aligned box given by its centre and half size.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    // The world-aligned box that holds this box after the transform.
    Bounds Transformed(const glm::mat4& m) const;
    // Distance along the ray to the first hit, or a negative value for a miss.
    float IntersectRay(const Ray& ray) const;
};

}  // namespace engine
