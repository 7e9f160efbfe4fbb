/*
 * Refits axis-aligned boxes after a transform and intersects them with rays, one axis at a time.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0);
    // Absolute values keep the half size positive: a quarter turn about z makes extents (2, 1, 0)
    // into (1, 2, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
    return Bounds{c, e};
}

float Bounds::IntersectRay(const Ray& ray) const {
    // Starting at 0 makes a box behind the origin a miss and an origin inside a box a hit at 0.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::max();
    const glm::vec3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces cannot be divided by its direction; it misses
        // unless it starts between them.
        if (std::fabs(ray.direction[i]) < 1e-12f) {
            if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return -1.0f;
            continue;
        }
        float t1 = (lo[i] - ray.origin[i]) / ray.direction[i];
        float t2 = (hi[i] - ray.origin[i]) / ray.direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.0f;
    }
    return tMin;
}

}  // namespace engine
