#include "app/surface/SurfaceAssets.h"

#include "app/model/WModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/GlitterTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace {

// The plane lies a little below the sequins, so that it is always drawn behind them.
constexpr float kBackgroundDepth = 0.5f;
// How much larger than the default view the plane is, so that no edge ever shows.
constexpr float kBackgroundMargin = 1.2f;
// The default camera: 13 units above the sequin plane, 60° vertical field, 9:16.
constexpr float kCameraHeight = 13.0f;
constexpr float kHalfFovRadians = 0.52359878f;
constexpr float kAspect = 9.0f / 16.0f;

void DressSequins(engine::GameObject& root, const std::vector<std::shared_ptr<engine::Material>>& materials,
                  float diameter) {
    for (const auto& child : root.children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = &child->AddComponent<engine::MeshRenderer>(engine::MeshKind::Disc);
        renderer->sharedMaterials = materials;
        child->transform().SetLocalScale({diameter, 1.0f, diameter});
    }
}

}  // namespace

void SurfaceAssets::Install(engine::World& world, WModel& registry, const SequinGridLayout& layout) {
    registry.FrontBackMats = MakeMaterials();
    registry.ShapeBackground = &MakeBackground(world);
    registry.Fingers = SequinSurfaceTemplate::CreateEffectors(world);
    registry.TheSequinTemplate = MakeTemplate(layout, "SequinSurface", registry.FrontBackMats);
    registry.TheTempSequinTemplate = MakeTemplate(layout, "TempSequinSurface", registry.FrontBackMats);
}

std::vector<std::shared_ptr<engine::Material>> SurfaceAssets::MakeMaterials() {
    const std::shared_ptr<engine::Texture> glitter = engine::GlitterTexture::Make();
    std::vector<std::shared_ptr<engine::Material>> out;
    for (const char* name : {"SequinFront", "SequinBack"}) {
        auto material = std::make_shared<engine::Material>(name);
        material->SetTexture(engine::Material::kMainTex, nullptr);
        material->SetTexture(engine::Material::kPaintTex, glitter);
        material->SetTextureOffset(engine::Material::kPaintTex, {0.0f, 0.0f});
        out.push_back(std::move(material));
    }
    return out;
}

engine::GameObject& SurfaceAssets::MakeBackground(engine::World& world) {
    engine::GameObject& plane = world.CreateObject("ShapeBackground");
    plane.SetLayer(kBackgroundLayer);
    const float halfZ = (kCameraHeight + kBackgroundDepth) * std::tan(kHalfFovRadians);
    const float halfX = halfZ * kAspect;
    plane.transform().SetPosition({0.0f, -kBackgroundDepth, 0.0f});
    plane.transform().SetLocalScale({2.0f * halfX * kBackgroundMargin, 1.0f, 2.0f * halfZ * kBackgroundMargin});
    auto material = std::make_shared<engine::Material>("ShapeBackground");
    material->SetTexture(engine::Material::kMainTex, nullptr);
    plane.AddComponent<engine::MeshRenderer>(engine::MeshKind::Plane,
                                             std::vector<std::shared_ptr<engine::Material>>{std::move(material)});
    auto& collider = plane.AddComponent<engine::BoxCollider>();
    collider.size = {1.0f, 0.01f, 1.0f};
    plane.SetActive(false);
    return plane;
}

engine::Prefab SurfaceAssets::MakeTemplate(const SequinGridLayout& layout, std::string name,
                                           std::vector<std::shared_ptr<engine::Material>> materials) {
    const engine::Prefab surface = SequinSurfaceTemplate::Make(layout, glm::vec3(0), SequinSurfaceTemplate::kFingers, name);
    return engine::Prefab(std::move(name), [surface, materials = std::move(materials),
                                            diameter = layout.discDiameter](engine::GameObject& root) {
        surface.Build(root);
        DressSequins(root, materials, diameter);
    });
}
