#include "app/surface/SequinSurfaceTemplate.h"

#include "app/surface/EffectorVal.h"
#include "app/surface/NewSequinLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace {

// The default camera: 13 units above the plane, 60° vertical field of view, 540 × 960.
constexpr float kCameraHeight = 13.0f;
constexpr float kHalfFovRadians = 0.52359878f;
constexpr float kAspect = 540.0f / 960.0f;
// A small gap between neighbouring discs.
constexpr float kDiscFill = 0.94f;

int CellsToCover(float halfExtent, float pitch) {
    return static_cast<int>(std::ceil(2.0f * halfExtent / pitch)) + 2;
}

void BuildSurface(engine::GameObject& root, const SequinGridLayout& layout, glm::vec3 position, int fingers) {
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalScale(SequinSurfaceTemplate::kBaseScale);
    const int rows = layout.rows();
    const float x0 = -0.5f * static_cast<float>(layout.columns - 1) * layout.pitch;
    const float z0 = -0.5f * static_cast<float>(rows - 1) * layout.pitch;
    engine::World& world = root.world();
    for (int i = 0; i < layout.count; ++i) {
        engine::GameObject& sequin = world.CreateObject("Sequin", &root);
        const int column = i % layout.columns, row = i / layout.columns;
        sequin.transform().SetLocalPosition(
            {x0 + static_cast<float>(column) * layout.pitch, 0.0f, z0 + static_cast<float>(row) * layout.pitch});
    }
    for (int f = 0; f < fingers; ++f) {
        auto& flip = root.AddComponent<NewSequinLogic>();
        flip.FingerID = f;
        flip.SetEnabled(false);
    }
}

}  // namespace

SequinGridLayout SequinSurfaceTemplate::ViewFilling(float pitch) {
    const float halfZ = kCameraHeight * std::tan(kHalfFovRadians);
    const float halfX = halfZ * kAspect;
    const int columns = CellsToCover(halfX, pitch);
    return {columns, columns * CellsToCover(halfZ, pitch), pitch, pitch * kDiscFill};
}

SequinGridLayout SequinSurfaceTemplate::WithCount(int sequins, float pitch) {
    const int n = std::max(sequins, 0);
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    return {columns, n, pitch, pitch * kDiscFill};
}

engine::Prefab SequinSurfaceTemplate::Make(const SequinGridLayout& layout, glm::vec3 position, int fingers,
                                           std::string name) {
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
        e.transform().SetPosition({0.0f, planeY, 100.0f});
        e.AddComponent<EffectorVal>();
        out.push_back(&e);
    }
    return out;
}

void SequinSurfaceTemplate::AssignEffectors(engine::GameObject& surface,
                                            std::span<engine::GameObject* const> effectors) {
    const auto flips = surface.GetComponents<NewSequinLogic>();
    for (std::size_t i = 0; i < flips.size() && i < effectors.size(); ++i) {
        flips[i]->Effector = effectors[i];
        if (auto* reach = effectors[i]->GetComponent<EffectorVal>()) reach->EffectorDistance = 1.0f;
    }
}

void SequinSurfaceTemplate::EnableFlips(engine::GameObject& surface) {
    for (NewSequinLogic* flip : surface.GetComponents<NewSequinLogic>()) flip->SetEnabled(true);
}
