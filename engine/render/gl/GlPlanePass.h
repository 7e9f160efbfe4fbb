#pragma once
// Planes (the background plane): a unit square in the local X–Z plane with its material's
// colour and main picture (with the "_MainTex" offset and scale). Drawn over the dirty
// rectangles of the scene target: each pixel meets the plane along its view ray, which gives
// its picture coordinates and its depth, so planes and sequins hide each other correctly.
#include "engine/render/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

namespace engine {
class MeshRenderer;
}

namespace engine::gl {

class GlSceneTarget;
class GlTextureCache;
struct FrameView;

class GlPlanePass {
public:
    static std::optional<GlPlanePass> Create();
    void Draw(const MeshRenderer& plane, const FrameView& view, const GlSceneTarget& target,
              GlTextureCache& textures) const;

private:
    GlProgram program_;
    GLint toLocal_ = -1, viewProj_ = -1, invViewProj_ = -1, eye_ = -1, viewport_ = -1, color_ = -1, st_ = -1;
};

}  // namespace engine::gl
