/*
 * Remembers only the pixel size of the last camera rendered, so that reads outside that frame are
 * still refused with a warning; reads inside it return opaque black.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

void NullRenderer::Render(World& /*world*/, const Camera& camera) {
    frame_ = {camera.pixelWidth(), camera.pixelHeight()};
}

void NullRenderer::DrawQuads(const QuadBatch& /*batch*/) {}

std::optional<Texture> NullRenderer::ReadPixels(const PixelRect& rect) {
    if (!rect.InsideFrame(frame_)) {
        Log::Warningf("ReadPixels: {}x{} at ({}, {}) is outside the {}x{} frame", rect.width, rect.height, rect.x,
                      rect.y, frame_.x, frame_.y);
        return std::nullopt;
    }
    return Texture(rect.width, rect.height, Color32{0, 0, 0, 255});
}

}  // namespace engine
