#pragma once
// A scene with the app root, the two models, the controller and the surface assets installed
// in the registry, on the default camera; pictures are small made-up ones with known names.
#include "app/base/NotifyData.h"
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/SequinJson.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace surface_test {

// A picture whose pixel at (x, y), row 0 at the bottom, is paint(x, y).
std::shared_ptr<engine::Texture> Picture(const std::string& name, int width, int height,
                                         const std::function<engine::Color32(int, int)>& paint);
std::shared_ptr<engine::Texture> Plain(const std::string& name, engine::Color32 c = {200, 100, 50, 255});
// White inside the disc of the given radius (in picture widths) around the centre, black outside.
std::shared_ptr<engine::Texture> RoundMask(const std::string& name, float radius);
// White inside |x| + |y| < radius around the centre, black outside.
std::shared_ptr<engine::Texture> DiamondMask(const std::string& name, float radius);

// What a notification could have changed: the looks, the background and the surface.
struct SceneState {
    glm::vec4 frontColor, backColor, planeColor;
    const engine::Texture* frontPicture;
    const engine::Texture* backPicture;
    const engine::Texture* planePicture;
    bool planeActive;
    const engine::GameObject* surface;
    std::size_t sequins, activeSequins;
    glm::vec3 scale;
    Color controllerColor;
    SequinJson edited;  // the design being created
    bool operator==(const SceneState&) const = default;
};

class SurfaceRig {
public:
    explicit SurfaceRig(const SequinGridLayout& layout = SequinSurfaceTemplate::ViewFilling());
    ~SurfaceRig();

    testing_support::TestWorld tw;
    engine::World& world = tw.world();
    SequinApp& root;
    WModel& registry;
    RModel& model;
    SequinController& controller;

    void Notify(const std::string& name, NotifyData data = {});
    void Step(int frames = 1) { tw.Step(frames); }

    engine::GameObject* surface() const { return registry.CurrentSequin.get(); }
    engine::Material& front() const { return *registry.FrontBackMats.at(0); }
    engine::Material& back() const { return *registry.FrontBackMats.at(1); }
    engine::Material& plane() const;
    bool planeActive() const { return registry.ShapeBackground->activeSelf(); }
    std::size_t ActiveSequins() const;
    // Top-level objects made from either surface template, destroyed ones not yet gone included.
    std::size_t SurfaceObjects() const;
    SceneState State() const;

    static SequinJson Design(Color frontColor, std::string frontImage = {}, std::string cutout = {},
                             std::string background = {});
    static std::string ColorText(const Color& c);
};

}  // namespace surface_test
