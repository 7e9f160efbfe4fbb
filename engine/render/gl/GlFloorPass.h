#pragma once
// The measuring stick of drawing costs: one full-screen quad sampling three textures. On a
// machine without a GPU absolute frame times say little; costs as multiples of this say a lot.
#include "engine/render/gl/GlProgram.h"

#include <glm/vec2.hpp>

namespace engine::gl {

class GlFloorPass {
public:
    static std::optional<GlFloorPass> Create();
    ~GlFloorPass();
    GlFloorPass(GlFloorPass&& other) noexcept;
    GlFloorPass& operator=(GlFloorPass&&) = delete;
    GlFloorPass(const GlFloorPass&) = delete;

    void Draw(glm::ivec2 viewport) const;

private:
    GlFloorPass() = default;
    GlProgram program_;
    GLint viewport_ = -1;
    GLuint textures_[3] = {0, 0, 0};
};

}  // namespace engine::gl
