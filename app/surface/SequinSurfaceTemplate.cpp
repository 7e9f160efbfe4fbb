/*
 * Turns a grid layout into a prefab whose build step fills a root with bare sequin children and
 * disabled flip components, and creates the effectors separately. The two are joined afterwards:
 * AssignEffectors pairs them by index, and EnableFlips switches the components on.
 */
#include "app/surface/SequinSurfaceTemplate.h"

#include "app/surface/EffectorVal.h"
#include "app/surface/NewSequinLogic.h"
#include "app/surface/SurfaceView.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// Sequin positions are local to root, so the base scale's z of -1 mirrors them: with no rotation,
// row 0, at negative local z, lands on the root's +Z side.
void BuildSurface(engine::GameObject& root, const SequinGridLayout& layout, glm::vec3 position, int fingers) {
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalScale(SequinSurfaceTemplate::kBaseScale);
    engine::World& world = root.world();
    for (int i = 0; i < layout.count; ++i)
        world.CreateObject("Sequin", &root).transform().SetLocalPosition(layout.Position(i));
    for (int f = 0; f < fingers; ++f) {
        auto& flip = root.AddComponent<NewSequinLogic>();
        flip.FingerID = f;
        flip.SetEnabled(false);
    }
}

}  // namespace

SequinGridLayout SequinSurfaceTemplate::ViewFilling(float pitch) {
    return SequinGridLayout::Covering(
        SurfaceView::HalfExtentOnPlane(SurfaceView::kDefaultWidth, SurfaceView::kDefaultHeight), pitch);
}

SequinGridLayout SequinSurfaceTemplate::WithCount(int sequins, float pitch) {
    return SequinGridLayout::WithCount(sequins, pitch);
}

engine::Prefab SequinSurfaceTemplate::Make(const SequinGridLayout& layout, glm::vec3 position, int fingers,
                                           std::string name) {
    // The layout is captured by value, so the prefab can be built after the caller's layout is
    // gone.
    return engine::Prefab(std::move(name), [layout, position, fingers](engine::GameObject& root) {
        BuildSurface(root, layout, position, fingers);
    });
}

engine::Prefab SequinSurfaceTemplate::Default() { return Make(ViewFilling()); }

std::vector<engine::GameObject*> SequinSurfaceTemplate::CreateEffectors(engine::World& world, int count,
                                                                       float planeY) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& e = world.CreateObject("Effector " + std::to_string(i));
        // The default view reaches only about 7.5 units along z, so 100 keeps an unused effector
        // well clear of it.
        e.transform().SetPosition({0.0f, planeY, 100.0f});
        e.AddComponent<EffectorVal>();
        out.push_back(&e);
    }
    return out;
}

void SequinSurfaceTemplate::AssignEffectors(engine::GameObject& surface,
                                            std::span<engine::GameObject* const> effectors) {
    const auto flips = surface.GetComponents<NewSequinLogic>();
    // Pairing stops at the shorter list. A paired entry must not be null, because it is
    // dereferenced here; one without an EffectorVal is still assigned, but no reach is set.
    for (std::size_t i = 0; i < flips.size() && i < effectors.size(); ++i) {
        flips[i]->Effector = effectors[i];
        if (auto* reach = effectors[i]->GetComponent<EffectorVal>()) reach->EffectorDistance = 1.0f;
    }
}

void SequinSurfaceTemplate::EnableFlips(engine::GameObject& surface) {
    for (NewSequinLogic* flip : surface.GetComponents<NewSequinLogic>()) flip->SetEnabled(true);
}
