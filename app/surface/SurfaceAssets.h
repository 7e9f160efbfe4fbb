#pragma once
// The scene assets a sequin surface is made of, built once with the scene and handed to the
// asset registry: the shared front and back materials, the background plane (on the ray-cast
// layer "BG"), one effector per finger, and the two surface templates (playable and editing),
// whose sequins are discs drawn with the shared materials.
#include "app/surface/SequinSurfaceTemplate.h"
#include "engine/core/Prefab.h"

#include <memory>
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

    // Makes every asset in world and stores it in registry (its surface fields).
    static void Install(engine::World& world, WModel& registry,
                        const SequinGridLayout& layout = SequinSurfaceTemplate::ViewFilling());

    // Front (index 0) and back (index 1): white, no picture, the glitter as "_PaintTex".
    static std::vector<std::shared_ptr<engine::Material>> MakeMaterials();
    // Behind the sequins and larger than the default view; inactive until a design shows it.
    static engine::GameObject& MakeBackground(engine::World& world);
    // The flip template's surface with a disc renderer on every sequin.
    static engine::Prefab MakeTemplate(const SequinGridLayout& layout, std::string name,
                                       std::vector<std::shared_ptr<engine::Material>> materials);
};
