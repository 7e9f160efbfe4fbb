#pragma once
// The renderer that draws one world's frames (a world extension), so that a component can read
// the finished frame back in its after-render hook (a thumbnail of the screen). The program or
// test that renders the world hands its renderer in; a world nobody draws has none.
#include "engine/core/WorldExtension.h"
#include "engine/render/Renderer.h"

#include <optional>

namespace engine {

class World;

class FrameReadback final : public WorldExtension {
public:
    static FrameReadback& Of(const World& world);

    // `renderer` outlives its use here; nullptr when the world is no longer drawn.
    void Use(Renderer* renderer) { renderer_ = renderer; }
    bool available() const { return renderer_ != nullptr; }
    // The frame drawn last, or nothing (with a warning) without a renderer or outside the frame.
    std::optional<Texture> Read(const PixelRect& rect) const;
    glm::ivec2 frameSize() const;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
