#pragma once
// The culling every new surface gets: as soon as it is added it drops the sequins whose disc
// lies wholly outside the main camera's view (each kind of surface in its own way), and one
// frame later it switches the flip components on and puts the shimmer on the first sequin
// left. It runs once per surface; nothing of it runs per frame.
#include "app/base/SequinElement.h"
#include "engine/core/Routine.h"
#include "engine/math/Plane.h"

#include <array>

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

class SurfaceCulling : public SequinElement {
public:
    engine::Camera* cam = nullptr;
    std::array<engine::Plane, 6> planes{};

    bool IsVisibleFrom(const engine::MeshRenderer& renderer) const;
    engine::Routine RefreshCount();

protected:
    void Awake() override;
    // Takes an off-screen sequin out of play.
    virtual void Drop(engine::GameObject& sequin) = 0;

private:
    void Cull();
    engine::GameObject* FirstRemainingChild() const;
};
