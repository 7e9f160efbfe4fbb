/*
 * Checks pixel rectangles against a frame and saves the last drawn frame as a PNG, reading it back
 * whole before encoding. A failed read or write gives false, and success alone is logged.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

bool PixelRect::InsideFrame(glm::ivec2 frame) const {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= frame.x && y + height <= frame.y;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const glm::ivec2 size = frameSize();
    const auto frame = ReadPixels(PixelRect{0, 0, size.x, size.y});
    if (!frame) return false;
    if (!PngCodec::Save(*frame, path)) return false;
    Log::Debugf("Screenshot {}x{} written to \"{}\"", size.x, size.y, path);
    return true;
}

}  // namespace engine
