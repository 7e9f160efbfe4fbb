/*
 * Keeps colliders in their world's list while they are enabled, and derives a box's world bounds
 * from its transform.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderList.h"

namespace engine {

void Collider::OnEnable() { ColliderList::Of(world()).Add(*this); }
void Collider::OnDisable() { ColliderList::Of(world()).Remove(*this); }

Bounds BoxCollider::worldBounds() const {
    return Bounds{center, size * 0.5f}.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
