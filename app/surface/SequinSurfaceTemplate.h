#pragma once
// Templates of sequin surfaces. A surface is a root at the template's own position with the
// base scale (1, 1, -1); its direct children are disc sequins in a flat grid in the X–Z plane;
// the root carries one flip component per finger, switched off until the surface's culling
// switches them on. Effectors are scene objects, made here too, one per finger.
//
// The sequins are bare transforms here: the flip needs nothing more, and tests and benchmarks
// run without drawing. The app's surface assets (SurfaceAssets) wrap these templates and give
// every sequin its disc renderer with the shared materials.
#include "engine/core/Prefab.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// A grid filled row by row (rows along world Z), the last row possibly short.
struct SequinGridLayout {
    int columns = 0;
    int count = 0;
    float pitch = 0;  // centre to centre, world units
    float discDiameter = 0;

    int rows() const { return columns > 0 ? (count + columns - 1) / columns : 0; }
};

class SequinSurfaceTemplate {
public:
    static constexpr int kFingers = 10;
    static constexpr float kPitch = 0.33f;
    static constexpr glm::vec3 kBaseScale{1.0f, 1.0f, -1.0f};

    // Covers the default camera's view of the sequin plane, one sequin beyond each edge.
    static SequinGridLayout ViewFilling(float pitch = kPitch);
    // A near-square grid of exactly `sequins` sequins.
    static SequinGridLayout WithCount(int sequins, float pitch = kPitch);

    static engine::Prefab Make(const SequinGridLayout& layout, glm::vec3 position = glm::vec3(0),
                               int fingers = kFingers, std::string name = "SequinSurface");
    // The surface of the app: the view-filling grid, ten fingers.
    static engine::Prefab Default();

    // One effector per finger, top level, parked in the plane y = planeY far outside the view.
    static std::vector<engine::GameObject*> CreateEffectors(engine::World& world, int count = kFingers,
                                                            float planeY = 0.0f);
    // Flip component i is driven by effector i, whose reach becomes 1. Extra components
    // beyond the effectors keep no effector.
    static void AssignEffectors(engine::GameObject& surface, std::span<engine::GameObject* const> effectors);
    // What the culling step does one frame after a build; tests and benchmarks call it.
    static void EnableFlips(engine::GameObject& surface);
};
