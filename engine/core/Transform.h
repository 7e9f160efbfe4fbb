#pragma once
// Position, rotation and scale of one object, local to its parent. World values go through the
// parent chain and are cached until something above changes.
//
// Rotations are Euler angles in degrees, applied Z, then X, then Y. Reading them yields each
// component in 0…360, so a stored -165 reads back as 195. Where no ancestor is rotated the
// world angles are the local ones exactly, without a round trip through a quaternion: the flip
// compares angles it wrote itself and must read back precisely what it set.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::vec3 localEulerAngles() const;  // 0…360
    glm::quat localRotation() const;
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    glm::vec3 eulerAngles() const;  // 0…360
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetEulerAngles(glm::vec3 worldDegrees);
    void SetRotation(const glm::quat& world);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    // Called when the parent changes or an ancestor moves.
    void MarkWorldDirty() const;

private:
    bool AncestorsUnrotated() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0};
    glm::vec3 localEuler_{0};  // as set, not normalised
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool worldDirty_ = true;
    bool unrotated_ = true;  // localEuler_ is (0, 0, 0)
};

}  // namespace engine
