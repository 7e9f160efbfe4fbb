/*
 * Builds a small scene for the surface tests and reads it back. The constructor creates the app
 * root, both models and the controller, wires them together, installs the surface assets and then
 * gives the registry generated pictures. Tests change the scene through Notify, which goes to the
 * root, and compare State snapshots from before and after. The picture and mask helpers all end in
 * Picture, which asks a callback for each pixel.
 */
#include "tests/app/surface/SurfaceRig.h"

#include "app/records/JsonForm.h"
#include "app/surface/SurfaceAssets.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace surface_test {

std::shared_ptr<engine::Texture> Picture(const std::string& name, int width, int height,
                                         const std::function<engine::Color32(int, int)>& paint) {
    auto t = std::make_shared<engine::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, paint(x, y));
    t->name = name;
    return t;
}

std::shared_ptr<engine::Texture> Plain(const std::string& name, engine::Color32 c) {
    return Picture(name, 2, 2, [c](int, int) { return c; });
}

namespace {
constexpr int kMaskSize = 64;
constexpr engine::Color32 kWhite{255, 255, 255, 255};
constexpr engine::Color32 kBlack{0, 0, 0, 255};

std::shared_ptr<engine::Texture> ShapeMask(const std::string& name, const std::function<bool(float, float)>& inside) {
    return Picture(name, kMaskSize, kMaskSize, [&](int x, int y) {
        // The half-pixel shift samples pixel centres, which keeps the mask symmetric: x = 0 gives
        // 0.5 / 64 - 0.5 = -0.492 and x = 63 gives +0.492.
        const float u = (static_cast<float>(x) + 0.5f) / kMaskSize - 0.5f;
        const float v = (static_cast<float>(y) + 0.5f) / kMaskSize - 0.5f;
        return inside(u, v) ? kWhite : kBlack;
    });
}
}  // namespace

std::shared_ptr<engine::Texture> RoundMask(const std::string& name, float radius) {
    return ShapeMask(name, [radius](float u, float v) { return u * u + v * v < radius * radius; });
}

std::shared_ptr<engine::Texture> DiamondMask(const std::string& name, float radius) {
    return ShapeMask(name, [radius](float u, float v) { return std::fabs(u) + std::fabs(v) < radius; });
}

// Members are initialised in the header's declaration order: tw and world come before root, and
// registry before model, which is added to the registry's own object. Reordering the declarations
// would make these initialisers use references that are not bound yet.
SurfaceRig::SurfaceRig(const SequinGridLayout& layout)
    : root(world.CreateObject("SequinApp").AddComponent<SequinApp>()),
      registry(world.CreateObject("Model", &root.gameObject()).AddComponent<WModel>()),
      model(registry.gameObject().AddComponent<RModel>(tw.services())),
      controller(world.CreateObject("Controller", &root.gameObject()).AddComponent<SequinController>()) {
    root.model = &registry;
    root.controller = &controller;
    SurfaceAssets::Install(world, registry, layout);
    // Assigned after Install, so these lists are the ones in place when the constructor ends.
    registry.SequinImages = {Plain("Smile"), Plain("Wink")};
    registry.BackgroundTextures = {Plain("0Black", {0, 0, 0, 255}), Plain("1Night")};
    registry.MaskCutters = {RoundMask("Heart", 0.3f), DiamondMask("Star", 0.45f)};
}

SurfaceRig::~SurfaceRig() = default;

void SurfaceRig::Notify(const std::string& name, NotifyData data) { root.Notify(name, nullptr, data); }

// Needs a ShapeBackground that carries a MeshRenderer with a material; nothing is checked here.
// The result is the shared material itself, so writing to it changes the scene.
engine::Material& SurfaceRig::plane() const {
    return *registry.ShapeBackground->GetComponent<engine::MeshRenderer>()->sharedMaterial();
}

// Looks at direct children and their own active flag; without a surface the count is 0.
std::size_t SurfaceRig::ActiveSequins() const {
    std::size_t n = 0;
    if (const engine::GameObject* s = surface())
        for (const auto& c : s->children()) n += c->activeSelf() ? 1 : 0;
    return n;
}

std::size_t SurfaceRig::SurfaceObjects() const {
    std::size_t n = 0;
    for (const auto& r : world.roots()) n += (r->name() == "SequinSurface" || r->name() == "TempSequinSurface") ? 1 : 0;
    return n;
}

// The values are positional and must keep the field order of SceneState. Pictures and the surface
// are compared by address, so a rebuilt surface differs even if it looks the same. Without a
// surface the pointer is null, and both counts and the scale are zero.
SceneState SurfaceRig::State() const {
    const engine::GameObject* s = surface();
    return {front().color,
            back().color,
            plane().color,
            front().mainTexture().get(),
            back().mainTexture().get(),
            plane().mainTexture().get(),
            planeActive(),
            s,
            s ? s->childCount() : 0,
            ActiveSequins(),
            s ? s->transform().localScale() : glm::vec3(0),
            controller.color,
            model.GetCreateSequin()};
}

SequinJson SurfaceRig::Design(Color frontColor, std::string frontImage, std::string cutout, std::string background) {
    SequinJson d;
    d.FrontColor = frontColor;
    d.FrontImage = std::move(frontImage);
    d.CutoutImage = std::move(cutout);
    d.Background = std::move(background);
    return d;
}

std::string SurfaceRig::ColorText(const Color& c) { return JsonForm::Write(c); }

}  // namespace surface_test
