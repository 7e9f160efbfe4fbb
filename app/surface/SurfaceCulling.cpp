#include "app/surface/SurfaceCulling.h"

#include "app/surface/SequinSurfaceTemplate.h"
#include "app/surface/moveUV.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

void SurfaceCulling::Awake() {
    Cull();
    StartRoutine(RefreshCount());
}

void SurfaceCulling::Cull() {
    cam = engine::Camera::Main(world());
    if (!cam) {
        engine::Log::Warning("SurfaceCulling: no main camera; every sequin is kept");
        return;
    }
    planes = cam->CalculateFrustumPlanes();
    // Removals are deferred or leave the child list alone, so every child is judged.
    const auto& children = gameObject().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto* renderer = children[i]->GetComponent<engine::MeshRenderer>();
        if (renderer && !IsVisibleFrom(*renderer)) Drop(*children[i]);
    }
}

bool SurfaceCulling::IsVisibleFrom(const engine::MeshRenderer& renderer) const {
    return engine::Camera::TestPlanesAABB(planes, renderer.bounds());
}

engine::Routine SurfaceCulling::RefreshCount() {
    co_await engine::Wait::NextFrame();
    SequinSurfaceTemplate::EnableFlips(gameObject());
    if (engine::GameObject* first = FirstRemainingChild()) first->AddComponent<moveUV>();
}

engine::GameObject* SurfaceCulling::FirstRemainingChild() const {
    // A hidden sequin would never run the shimmer, so the first one still shown carries it.
    for (const auto& child : gameObject().children())
        if (!child->IsDestroyPending() && child->activeSelf()) return child.get();
    return nullptr;
}
