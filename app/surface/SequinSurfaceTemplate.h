#pragma once
// Templates of sequin surfaces. A surface is a root at the template's own position with the
// base scale (1, 1, -1); its direct children are disc sequins in a flat staggered grid in the
// X–Z plane (SequinGridLayout);
// the root carries one flip component per finger, switched off until the surface's culling
// switches them on. Effectors are scene objects, made here too, one per finger.
//
// The sequins are bare transforms here: the flip needs nothing more, and tests and benchmarks
// run without drawing. The app's surface assets (SurfaceAssets) wrap these templates and give
// every sequin its disc renderer with the shared materials.
#include "app/surface/SequinGridLayout.h"
#include "engine/core/Prefab.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class SequinSurfaceTemplate {
public:
    static constexpr int kFingers = 10;
    static constexpr float kPitch = SequinGridLayout::kPitch;
    static constexpr glm::vec3 kBaseScale{1.0f, 1.0f, -1.0f};

    // Covers the default camera's view of the sequin plane (540 × 960), one sequin beyond each
    // edge; SurfaceView lays out the surface for other screens.
    static SequinGridLayout ViewFilling(float pitch = kPitch);
    // A near-square grid of exactly `sequins` sequins.
    static SequinGridLayout WithCount(int sequins, float pitch = kPitch);

    static engine::Prefab Make(const SequinGridLayout& layout, glm::vec3 position = glm::vec3(0),
                               int fingers = kFingers, std::string name = "SequinSurface");
    // The default view's grid at the world origin, ten fingers.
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
