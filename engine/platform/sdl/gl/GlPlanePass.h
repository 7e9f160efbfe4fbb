#pragma once
// Planes (the background plane): a unit square in the local X–Z plane with its material's
// colour and main picture (with the "_MainTex" offset and scale), depth tested like the sequins.
#include "engine/platform/sdl/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

namespace engine {
class MeshRenderer;
}

namespace engine::gl {

class GlTextureCache;

class GlPlanePass {
public:
    static std::optional<GlPlanePass> Create();
    void Draw(const MeshRenderer& plane, const glm::mat4& viewProj, GlTextureCache& textures) const;

private:
    GlProgram program_;
    GLint mvp_ = -1, color_ = -1, st_ = -1;
};

}  // namespace engine::gl
