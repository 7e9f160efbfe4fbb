/*
 * Passes reads and size queries on to the renderer handed in; without one, a read warns and
 * returns nothing, and the size is 0 × 0.
 */
#include "engine/render/FrameReadback.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

FrameReadback& FrameReadback::Of(const World& world) { return world.Extension<FrameReadback>(); }

std::optional<Texture> FrameReadback::Read(const PixelRect& rect) const {
    if (!renderer_) {
        Log::Warning("FrameReadback: nothing draws this world, so there is no frame to read");
        return std::nullopt;
    }
    return renderer_->ReadPixels(rect);
}

glm::ivec2 FrameReadback::frameSize() const { return renderer_ ? renderer_->frameSize() : glm::ivec2{0}; }

}  // namespace engine
