#pragma once
// What draws a frame: the scene as a camera sees it, then the overlay quads, and what reads the
// finished frame back (thumbnails, screenshots). GlRenderer draws with OpenGL; NullRenderer
// serves runs without any GL.
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {

class Camera;
class QuadBatch;
class World;

// A rectangle of whole pixels, origin at the bottom left of the screen.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool InsideFrame(glm::ivec2 frame) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Render(World& world, const Camera& camera) = 0;
    virtual void DrawQuads(const QuadBatch& batch) = 0;
    // The frame drawn last, before it is presented; the rectangle must lie inside it.
    virtual std::optional<Texture> ReadPixels(const PixelRect& rect) = 0;
    virtual glm::ivec2 frameSize() const = 0;

    // The whole frame as a PNG file.
    bool SaveScreenshot(const std::string& path);
};

}  // namespace engine
