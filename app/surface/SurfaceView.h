#pragma once
// How the toy's camera looks down on the sequin plane for a screen of a given size, and the
// surface laid out for that view.
//
// The camera keeps the default's angle across the screen's shorter side, so sequins keep their
// size on screen whatever the window's shape: on the default 9:16 portrait screen that is a 60°
// vertical field of view 13 units above the plane, whose left plane lies 4.015429 units from
// the point under the camera. A landscape window shows the same surface turned on its side
// instead of a portrait column.
//
// The surface lies wholly on the +X side of the world, more than an effector's reach away from
// x = 0: the flip compares absolute x values, so a surface straddling x = 0 would turn its
// left half unlike its right half and keep a seam at x = 0 that no stroke clears.
#include "app/surface/SequinGridLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine { class Camera; }

class SurfaceView {
public:
    static constexpr float kCameraHeight = 13.0f;
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

    // The view-filling surface for a screen of width × height pixels.
    static SurfaceView For(int width, int height);
    static SurfaceView Default() { return For(kDefaultWidth, kDefaultHeight); }
    // The view of a screen this size, the surface half extent (x, z) it sees on the plane.
    static glm::vec2 HalfExtentOnPlane(int width, int height);
    // The same camera over another grid (benchmarks and tests), centred for that grid.
    SurfaceView WithLayout(const SequinGridLayout& grid) const;

    void PlaceCamera(engine::Camera& camera) const;

    float fieldOfView = 60.0f;  // vertical, degrees
    glm::vec2 halfExtent{0};  // of the view on the sequin plane, along x and z
    SequinGridLayout layout;
    glm::vec3 centre{0};  // the point of the sequin plane under the camera, the surface's root

private:
    static glm::vec3 CentreFor(const SequinGridLayout& grid);
};
