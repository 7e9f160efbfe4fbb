/*
 * Creates the materials, background plane and effectors once, then fits the camera, the plane and
 * two surface templates to the screen. Install does the one-time part and ends by calling Fit,
 * which can be repeated alone because it reuses what the registry holds. Each template wraps the
 * bare surface prefab and dresses its sequins after they are built. Surfaces built from earlier
 * templates are not touched by a later Fit.
 */
#include "app/surface/SurfaceAssets.h"

#include "app/model/WModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlitterTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace {

// The plane lies a little below the sequins, so that it is always drawn behind them.
constexpr float kBackgroundDepth = 0.5f;
// How much larger than the view the plane is, so that no edge ever shows.
constexpr float kBackgroundMargin = 1.2f;
// The background pictures are 9:16 portraits; the plane keeps their proportions and covers
// the view, so a wider view sees the middle of the picture rather than a stretched one.
constexpr float kPictureAspect = 9.0f / 16.0f;

// Works on the root's direct children, so it has to run after the surface is built. An existing
// renderer is reused, which keeps a second pass from adding another one.
void DressSequins(engine::GameObject& root, const std::vector<std::shared_ptr<engine::Material>>& materials,
                  float diameter) {
    for (const auto& child : root.children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = &child->AddComponent<engine::MeshRenderer>(engine::MeshKind::Disc);
        renderer->sharedMaterials = materials;
        // The scale makes the disc as wide as the layout's diameter, 0.33 × 1.12 = 0.3696 at the
        // default pitch; y stays 1 because the disc lies in the X–Z plane.
        child->transform().SetLocalScale({diameter, 1.0f, diameter});
    }
}

}  // namespace

void SurfaceAssets::Install(engine::World& world, WModel& registry, std::optional<SequinGridLayout> layout) {
    registry.FrontBackMats = MakeMaterials();
    registry.ShapeBackground = &MakeBackground(world);
    registry.Fingers = SequinSurfaceTemplate::CreateEffectors(world);
    // Fit comes last: it copies FrontBackMats into the templates and positions ShapeBackground, so
    // both must already be in the registry.
    Fit(world, registry, layout);
}

SurfaceView SurfaceAssets::Fit(engine::World& world, WModel& registry, std::optional<SequinGridLayout> layout) {
    SurfaceView view = SurfaceView::For(world.input().screenWidth(), world.input().screenHeight());
    // The camera's height and angle still follow the screen; a given layout replaces the grid and
    // moves the centre with it.
    if (layout) view = view.WithLayout(*layout);
    if (engine::Camera* camera = engine::Camera::Main(world)) view.PlaceCamera(*camera);
    else engine::Log::Warning("SurfaceAssets: no main camera to place over the sequin surface");
    if (registry.ShapeBackground) PlaceBackground(*registry.ShapeBackground, view);
    // The material vector is copied but its shared pointers are not cloned, so the sequins of both
    // templates draw with the same two materials, and a change to one shows on all of them.
    registry.TheSequinTemplate = MakeTemplate(view.layout, "SequinSurface", registry.FrontBackMats, view.centre);
    registry.TheTempSequinTemplate =
        MakeTemplate(view.layout, "TempSequinSurface", registry.FrontBackMats, view.centre);
    return view;
}

std::vector<std::shared_ptr<engine::Material>> SurfaceAssets::MakeMaterials() {
    const std::shared_ptr<engine::Texture> glitter = engine::GlitterTexture::Make();
    std::vector<std::shared_ptr<engine::Material>> out;
    // The order matters, since the position in the list tells front (0) from back (1). Both share
    // the one glitter texture made above.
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
    // A provisional placement for the default screen; Install's call to Fit replaces it with the
    // real one.
    PlaceBackground(plane, SurfaceView::Default());
    auto material = std::make_shared<engine::Material>("ShapeBackground");
    material->SetTexture(engine::Material::kMainTex, nullptr);
    plane.AddComponent<engine::MeshRenderer>(engine::MeshKind::Plane,
                                             std::vector<std::shared_ptr<engine::Material>>{std::move(material)});
    auto& collider = plane.AddComponent<engine::BoxCollider>();
    collider.size = {1.0f, 0.01f, 1.0f};
    plane.SetActive(false);
    return plane;
}

void SurfaceAssets::PlaceBackground(engine::GameObject& plane, const SurfaceView& view) {
    // Perspective widens the view with depth: the plane is 13.5 units from the camera against 13
    // for the sequins. Doubling the half extent and adding the margin gives a factor of 2 × 13.5 /
    // 13 × 1.2, about 2.49.
    const glm::vec2 seen = view.halfExtent * (2.0f * (SurfaceView::kCameraHeight + kBackgroundDepth) /
                                              SurfaceView::kCameraHeight * kBackgroundMargin);
    // The larger of the two widths covers both axes. The default view needs about 10.5 × 18.7 and
    // gets just that; a 960 × 540 screen needs 18.7 × 10.5, so the width is 18.7 and the height
    // grows to about 33.3.
    const float width = std::max(seen.x, seen.y * kPictureAspect);
    plane.transform().SetPosition(view.centre - glm::vec3(0.0f, kBackgroundDepth, 0.0f));
    plane.transform().SetLocalScale({width, 1.0f, width / kPictureAspect});
}

engine::Prefab SurfaceAssets::MakeTemplate(const SequinGridLayout& layout, std::string name,
                                           std::vector<std::shared_ptr<engine::Material>> materials,
                                           glm::vec3 centre) {
    // The name is copied here because it is moved into the outer prefab on the next line.
    const engine::Prefab surface = SequinSurfaceTemplate::Make(layout, centre, SequinSurfaceTemplate::kFingers, name);
    return engine::Prefab(std::move(name), [surface, materials = std::move(materials),
                                            diameter = layout.discDiameter](engine::GameObject& root) {
        surface.Build(root);
        DressSequins(root, materials, diameter);
    });
}
