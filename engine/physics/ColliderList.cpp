/*
 * Reaches a world's collider list through its extension slot, and removes colliders while keeping
 * the others' order.
 */
#include "engine/physics/ColliderList.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

ColliderList& ColliderList::Of(const World& world) { return world.Extension<ColliderList>(); }

void ColliderList::Remove(Collider& collider) { std::erase(colliders_, &collider); }

}  // namespace engine
