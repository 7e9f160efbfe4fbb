#pragma once
// The overlay: every quad of a QuadBatch in one buffer, drawn in order with one draw call per
// run of quads that share a texture. Clip rectangles are tested per pixel, so they never split
// a run.
#include "engine/render/gl/GlProgram.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class QuadBatch;
}

namespace engine::gl {

class GlTextureCache;

class GlQuadPass {
public:
    static std::optional<GlQuadPass> Create();
    ~GlQuadPass();
    GlQuadPass(GlQuadPass&& other) noexcept;
    GlQuadPass& operator=(GlQuadPass&&) = delete;
    GlQuadPass(const GlQuadPass&) = delete;

    void Draw(const QuadBatch& batch, glm::ivec2 viewport, GlTextureCache& textures);

private:
    GlQuadPass() = default;
    struct Vertex {
        float x, y, u, v;
        unsigned char color[4];
        float clip[4];
    };
    void EnsureCapacity(std::size_t quads);

    GlProgram program_;
    GLint screen_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t capacity_ = 0;  // quads
    std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
