#include "engine/physics/Collider.h"

#include "engine/core/World.h"

namespace engine {

void Collider::OnEnable() { world().RegisterCollider(*this); }
void Collider::OnDisable() { world().UnregisterCollider(*this); }

Bounds BoxCollider::worldBounds() const {
    return Bounds{center, size * 0.5f}.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
