#pragma once
// The scene is drawn into this target and kept there, so that a frame redraws only the cells
// that changed (DirtyCells) before it is copied to the screen; the overlay goes on top of the
// copy every frame. The passes drawn into it cover exactly the dirty rectangles: their vertex
// shader takes the rectangles' corners, in clip space, from attribute 0 (kCellsVertex).
#include "engine/render/DirtyCells.h"
#include "engine/render/gl/GlProgram.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine::gl {

// The vertex shader of every pass drawn over the dirty rectangles.
extern const char* const kCellsVertex;

class GlSceneTarget {
public:
    static std::optional<GlSceneTarget> Create();
    ~GlSceneTarget();
    GlSceneTarget(GlSceneTarget&& other) noexcept;
    GlSceneTarget& operator=(GlSceneTarget&&) = delete;
    GlSceneTarget(const GlSceneTarget&) = delete;

    // Whether the kept picture is of a frame of this size (else everything must be drawn).
    bool Holds(glm::ivec2 size) const { return size_ == size && size.x > 0 && size.y > 0; }
    // Binds the target, sized to the frame, takes the dirty rectangles and clears them.
    void Begin(glm::ivec2 size, DirtyCells& dirty, glm::vec4 clearColor);
    // Draws the bound program over the dirty rectangles.
    void DrawCells() const;
    // Copies the kept picture to the screen and binds the screen again.
    void Present() const;

private:
    GlSceneTarget() = default;
    void Resize(glm::ivec2 size);

    GlProgram clear_;
    GLint clearColor_ = -1;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0, vbo_ = 0;
    std::size_t vboCapacity_ = 0;
    GLsizei vertices_ = 0;
    std::vector<float> corners_;
    glm::ivec2 size_{0};
};

}  // namespace engine::gl
