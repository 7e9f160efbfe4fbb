/*
 * Turns a camera's transform and lens settings into matrices, and uses them to convert between
 * world points, screen pixels and rays. Everything is worked out afresh from the current transform
 * and screen size on each call. Enabling and disabling update the world's CameraList, where Main
 * gets its answer.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/CameraList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera& Camera::AddDefault(GameObject& obj) {
    obj.transform().SetPosition({0, 13, 0});
    obj.transform().SetEulerAngles({90, 0, 0});
    return obj.AddComponent<Camera>();
}

int Camera::pixelWidth() const { return world().input().screenWidth(); }
int Camera::pixelHeight() const { return world().input().screenHeight(); }

// A height of 0 gives 1, so that nothing divides by zero here.
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The camera looks along its +Z; the view space of GL looks along -Z, hence the flip.
    glm::mat4 flipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    // The object's scale is left out, so scaling it does not change distances in view space.
    const Transform& t = transform();
    glm::mat4 worldNoScale = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return flipZ * glm::inverse(worldNoScale);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// A point behind the camera gets a negative z; its x and y are then mirrored, because clip.w is
// negative too.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    // Undo the projection at the given depth, in view space, without touching the depth buffer.
    const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    // Half the view's height at depth 1. For 60 degrees it is about 0.577, so at depth 13 the top
    // edge is about 7.5 units from the centre.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec4 view(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, -screen.z, 1.0f);
    return glm::vec3(glm::inverse(viewMatrix()) * view);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 origin = transform().position();
    const glm::vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return Ray{origin, glm::normalize(far - origin)};
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    // Gribb–Hartmann: rows of the view-projection matrix give the six planes.
    const glm::mat4 m = glm::transpose(projectionMatrix() * viewMatrix());
    // A point p is inside the left plane when -w <= x in clip space, that is when dot(r3 + r0, p)
    // >= 0. The near plane, r3 + r2, relies on clip depth starting at -w.
    const glm::vec4 r0 = m[0], r1 = m[1], r2 = m[2], r3 = m[3];
    return {Plane::FromCoefficients(r3 + r0), Plane::FromCoefficients(r3 - r0),
            Plane::FromCoefficients(r3 + r1), Plane::FromCoefficients(r3 - r1),
            Plane::FromCoefficients(r3 + r2), Plane::FromCoefficients(r3 - r2)};
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& p : planes) {
        // The box corner furthest along the normal decides.
        const glm::vec3 corner = box.center + glm::vec3(p.normal.x >= 0 ? box.extents.x : -box.extents.x,
                                                        p.normal.y >= 0 ? box.extents.y : -box.extents.y,
                                                        p.normal.z >= 0 ? box.extents.z : -box.extents.z);
        // If even this corner is behind one plane, the whole box is outside. A box outside near a
        // frustum corner can still pass, when no single plane rejects it.
        if (p.GetDistanceToPoint(corner) < 0) return false;
    }
    return true;
}

Camera* Camera::Main(const World& world) { return CameraList::Of(world).main(); }

// The list holds plain pointers, so each Add needs its Remove before the camera goes away.
void Camera::OnEnable() { CameraList::Of(world()).Add(*this); }
void Camera::OnDisable() { CameraList::Of(world()).Remove(*this); }

}  // namespace engine
