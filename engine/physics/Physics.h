#pragma once
#include "engine/math/Ray.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Collider;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    float distance = 0;
};

class Physics {
public:
    // The nearest enabled collider hit by the ray whose object is on one of the layers (all
    // layers when the list is empty).
    static std::optional<RaycastHit> Raycast(const World& world, const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             const std::vector<std::string>& layers = {});
};

}  // namespace engine
