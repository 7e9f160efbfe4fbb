#pragma once
// A perspective camera. Screen space is in pixels with the origin at the bottom left; the z of
// a screen point is its depth, the distance in front of the camera along its view axis.
// The default set-up of the toy: 13 units above the sequin plane (X–Z), looking straight down,
// screen x along world +X and screen up along world +Z, 60° vertical field of view.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

#include <array>

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMain = true;

    // Places a camera on obj as the toy's default camera.
    static Camera& AddDefault(GameObject& obj);
    // The world's main camera (the first enabled one marked isMain), or nullptr.
    static Camera* Main(const World& world);

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // Left, right, bottom, top, near, far; normals point into the frustum.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    // True when the box is at least partly inside all six planes.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
