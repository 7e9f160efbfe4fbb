#pragma once
// The enabled colliders of one world (a world extension), in enabling order, kept by the
// colliders themselves, for ray casts.
#include "engine/core/WorldExtension.h"

#include <vector>

namespace engine {

class Collider;
class World;

class ColliderList final : public WorldExtension {
public:
    static ColliderList& Of(const World& world);

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    friend class Collider;
    void Add(Collider& collider) { colliders_.push_back(&collider); }
    void Remove(Collider& collider);

    std::vector<Collider*> colliders_;
};

}  // namespace engine
