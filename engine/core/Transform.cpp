/*
 * Derives an object's world transform from its local position, angles and scale and its parent
 * chain. Setters change local values and mark the cached matrices of the object and its
 * descendants dirty; localToWorldMatrix rebuilds them when asked, parents first. World setters
 * convert into the parent's space and end in the local setters, so each change passes through the
 * same invalidation.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return NormalizeEuler(localEuler_); }
glm::quat Transform::localRotation() const { return QuatFromEuler(localEuler_); }

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localEuler_ = degrees;
    // An exact comparison: 360 degrees counts as rotated, which only forgoes the shortcuts.
    unrotated_ = degrees == glm::vec3(0);
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) { SetLocalEulerAngles(EulerFromQuat(q)); }

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

bool Transform::AncestorsUnrotated() const {
    for (const Transform* p = parent(); p; p = p->parent())
        if (!p->unrotated_) return false;
    return true;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation() : localRotation();
}

glm::vec3 Transform::eulerAngles() const {
    if (AncestorsUnrotated()) return localEulerAngles();
    return EulerFromQuat(rotation());
}

// Multiplies axis by axis and ignores rotation: (3, 1, 1) over (1, 2, 1) gives (3, 2, 1) however
// the child is turned.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    // Under a parent at x = 10 with scale 2, world x = 14 becomes local x = 2. The parent's matrix
    // must be invertible, so no scale above may be zero.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetEulerAngles(glm::vec3 worldDegrees) {
    if (AncestorsUnrotated()) {
        SetLocalEulerAngles(worldDegrees);
        return;
    }
    SetRotation(QuatFromEuler(worldDegrees));
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the inverse has to stand on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // GLM multiplies on the right, so a point is scaled first, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_);
        if (!unrotated_) local *= glm::mat4_cast(localRotation());
        local = glm::scale(local, localScale_);
        const Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::MarkWorldDirty() const {
    // Holds because rebuilding a child's matrix rebuilds its ancestors' first: nothing clean is
    // left below a dirty transform.
    if (worldDirty_) return;  // descendants are dirty already
    worldDirty_ = true;
    for (const auto& child : owner_.children()) child->transform().MarkWorldDirty();
}

}  // namespace engine
