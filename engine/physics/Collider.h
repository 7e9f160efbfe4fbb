#pragma once
// Colliders for ray casts. Only boxes are needed: the background plane is a thin box.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Collider : public Component {
public:
    // The collider in world space, world-aligned.
    virtual Bounds worldBounds() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    glm::vec3 center{0};
    glm::vec3 size{1};
    Bounds worldBounds() const override;
};

}  // namespace engine
