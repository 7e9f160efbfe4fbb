#pragma once
// A test world holding one sequin surface whose flip components are driven by their effectors,
// with helpers that speak in world coordinates of the sequin plane.
#include "app/surface/NewSequinLogic.h"
#include "engine/core/Prefab.h"
#include "tests/support/TestWorld.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace flip_test {

class FlipRig {
public:
    // Instantiates the surface and assigns `effectors` effectors (reach 1) to its components.
    // Start() then switches the components on and steps the frame in which they start.
    explicit FlipRig(const engine::Prefab& surface, int effectors = 10,
                     NewSequinLogic::Scan scan = NewSequinLogic::Scan::Indexed);
    void Start();

    // A root of base scale whose sequins sit at the given world positions, with `fingers`
    // switched-off flip components (FingerID 0, 1, …).
    static engine::Prefab Placed(std::vector<glm::vec3> worldPositions, int fingers = 1);

    testing_support::TestWorld tw;
    engine::GameObject& surface() const { return *surface_; }
    NewSequinLogic& flip(int finger) const;
    engine::GameObject& effector(int finger) const { return *effectors_.at(static_cast<std::size_t>(finger)); }
    engine::Transform& sequin(std::size_t i) const;
    std::size_t sequinCount() const { return surface_->childCount(); }
    // The sequin's angle about Z as the flip compares it (-180…180).
    float angle(std::size_t i) const;
    void SetAngle(std::size_t i, float degrees) const;
    std::size_t TurnedCount() const;

    void Touch(int finger, engine::TouchPhase phase, glm::vec3 world);
    // Began at from, `moves` moved samples along the line (the last at to), ended at to; one
    // event and one frame each, with afterFrame called after every frame.
    void Stroke(int finger, glm::vec3 from, glm::vec3 to, int moves,
                const std::function<void()>& afterFrame = {});

private:
    engine::GameObject* surface_ = nullptr;
    std::vector<engine::GameObject*> effectors_;
};

}  // namespace flip_test
