/*
 * Finds the nearest collider along a ray by testing the world bounds of every enabled one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderList.h"

#include <algorithm>

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const World& world, const Ray& ray, float maxDistance,
                                           const std::vector<std::string>& layers) {
    std::optional<RaycastHit> best;
    for (Collider* c : ColliderList::Of(world).colliders()) {
        if (!layers.empty() && std::find(layers.begin(), layers.end(), c->gameObject().layer()) == layers.end())
            continue;
        // The test uses the world-aligned box, so a rotated collider is also hit in the corners
        // around it.
        const float d = c->worldBounds().IntersectRay(ray);
        if (d < 0 || d > maxDistance) continue;
        // Strictly less: at equal distances the collider enabled earlier wins.
        if (!best || d < best->distance) best = RaycastHit{c, ray.GetPoint(d), d};
    }
    return best;
}

}  // namespace engine
