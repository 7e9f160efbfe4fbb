/*
 * Converts a screen size into the extent seen on the sequin plane, and from that derives the field
 * of view, the covering grid and the surface's centre. PlaceCamera then applies the result to a
 * camera.
 */
#include "app/surface/SurfaceView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

// tan of half the default's angle across its shorter side: tan 30° × 9 / 16.
constexpr float kShorterSideTan = 0.57735027f * 9.0f / 16.0f;
// The effector's reach (the surface builder gives every effector 1) and room beyond it.
constexpr float kReach = 1.0f;
constexpr float kClearance = 1.0f;

}  // namespace

glm::vec2 SurfaceView::HalfExtentOnPlane(int width, int height) {
    // Raising each size to at least 1 avoids a division by zero for an empty window.
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    const glm::vec2 tangents = w <= h ? glm::vec2(kShorterSideTan, kShorterSideTan * h / w)
                                      : glm::vec2(kShorterSideTan * w / h, kShorterSideTan);
    return tangents * kCameraHeight;
}

SurfaceView SurfaceView::For(int width, int height) {
    SurfaceView view;
    view.halfExtent = HalfExtentOnPlane(width, height);
    // Half the vertical extent over the height is the tangent of half the angle: 7.51 / 13 gives
    // 30°, so 60° on the default screen.
    view.fieldOfView = 2.0f * std::atan(view.halfExtent.y / kCameraHeight) * 57.29577951f;
    view.layout = SequinGridLayout::Covering(view.halfExtent, SequinGridLayout::kPitch);
    view.centre = CentreFor(view.layout);
    return view;
}

SurfaceView SurfaceView::WithLayout(const SequinGridLayout& grid) const {
    SurfaceView view = *this;
    view.layout = grid;
    view.centre = CentreFor(grid);
    return view;
}

glm::vec3 SurfaceView::CentreFor(const SequinGridLayout& grid) {
    // For the default grid this is 4.5375 + 0.1848 + 1 + 1, about 6.72, which leaves the leftmost
    // disc edge at x = 2.
    return {grid.HalfSpan().x + 0.5f * grid.discDiameter + kReach + kClearance, 0.0f, 0.0f};
}

void SurfaceView::PlaceCamera(engine::Camera& camera) const {
    camera.transform().SetPosition(centre + glm::vec3(0.0f, kCameraHeight, 0.0f));
    camera.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera.fieldOfView = fieldOfView;
}
