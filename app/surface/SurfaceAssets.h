#pragma once
// The scene assets a sequin surface is made of, built once with the scene and handed to the
// asset registry: the shared front and back materials, the background plane (on the ray-cast
// layer "BG"), one effector per finger, and the two surface templates (playable and editing),
// whose sequins are discs drawn with the shared materials. The templates, the main camera and
// the background plane are fitted to the screen (SurfaceView), and fitted again when it changes.
#include "app/surface/SequinSurfaceTemplate.h"
#include "app/surface/SurfaceView.h"
#include "engine/core/Prefab.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Material;
class World;
}  // namespace engine
class WModel;

class SurfaceAssets {
public:
    static constexpr const char* kBackgroundLayer = "BG";

    // Makes every asset in world and stores it in registry (its surface fields), fitted to the
    // world's screen; a layout given here replaces the view-filling grid (benchmarks, tests).
    static void Install(engine::World& world, WModel& registry, std::optional<SequinGridLayout> layout = {});
    // The templates, the main camera and the background plane for the world's screen now.
    static SurfaceView Fit(engine::World& world, WModel& registry, std::optional<SequinGridLayout> layout = {});

    // Front (index 0) and back (index 1): white, no picture, the glitter as "_PaintTex".
    static std::vector<std::shared_ptr<engine::Material>> MakeMaterials();
    // Behind the sequins; inactive until a design shows it.
    static engine::GameObject& MakeBackground(engine::World& world);
    // Under the view's centre, a little below the sequins, covering all the view sees.
    static void PlaceBackground(engine::GameObject& plane, const SurfaceView& view);
    // The flip template's surface, rooted at centre, with a disc renderer on every sequin.
    static engine::Prefab MakeTemplate(const SequinGridLayout& layout, std::string name,
                                       std::vector<std::shared_ptr<engine::Material>> materials,
                                       glm::vec3 centre = glm::vec3(0));
};
