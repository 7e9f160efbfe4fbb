#pragma once
// The live mesh renderers of one world (a world extension), kept by the renderers themselves
// as they are enabled and disabled, so that drawing never walks the scene. Order is not kept:
// removal swaps the last entry into the gap, which keeps enabling and disabling 20 000 sequins
// linear.
#include "engine/core/WorldExtension.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
class World;

class RenderList final : public WorldExtension {
public:
    static RenderList& Of(const World& world);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    // Changes whenever any list gains or loses a renderer; never repeats.
    static std::uint64_t generation();

private:
    friend class MeshRenderer;
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);

    std::vector<MeshRenderer*> renderers_;
};

}  // namespace engine
