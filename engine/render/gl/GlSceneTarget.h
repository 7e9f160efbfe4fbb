#pragma once
// The scene is drawn into this target and kept there, so that a frame redraws only the cells
// that changed (DirtyCells); the light pass then turns the kept layers into the lit picture,
// which is copied to the screen, and the overlay goes on top of the copy every frame.
//
// The kept layers, one texel per pixel:
//   under    what lies beneath the nearest sequin (planes, the textile, a rim behind), premultiplied
//   albedo   the nearest sequin's colour, and how much of the pixel it covers
//   surface  its shading normal, its glitter flake and its kind, packed (SequinShader)
// Only the light depends on the device's tilt, so a tilt relights the kept layers and draws no
// sequin again. The passes drawn into the target cover exactly the dirty rectangles: their
// vertex shader takes the rectangles' corners, in clip space, from attribute 0 (kCellsVertex).
#include "engine/render/DirtyCells.h"
#include "engine/render/gl/GlProgram.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine::gl {

// The vertex shader of every pass drawn over the dirty rectangles.
extern const char* const kCellsVertex;

// Texture units of the kept layers in the light pass.
enum LayerUnit : int { kUnitUnder = 0, kUnitAlbedo, kUnitSurface };

class GlSceneTarget {
public:
    static std::optional<GlSceneTarget> Create();
    ~GlSceneTarget();
    GlSceneTarget(GlSceneTarget&& other) noexcept;
    GlSceneTarget& operator=(GlSceneTarget&&) = delete;
    GlSceneTarget(const GlSceneTarget&) = delete;

    // Whether the kept picture is of a frame of this size (else everything must be drawn).
    bool Holds(glm::ivec2 size) const { return size_ == size && size.x > 0 && size.y > 0; }
    // Binds the layers, sized to the frame, takes the dirty rectangles and clears them.
    void Begin(glm::ivec2 size, DirtyCells& dirty, glm::vec4 clearColor);
    // Planes draw into the under layer only; sequins into all three.
    void WriteUnderOnly() const;
    void WriteAllLayers() const;
    // Draws the bound program over the dirty rectangles.
    void DrawCells() const;
    // Binds the lit picture as the target and the kept layers as textures of the light pass.
    void BeginLight() const;
    // Draws the bound program over the whole frame.
    void DrawWhole() const;
    // Copies the lit picture to the screen and binds the screen again.
    void Present() const;

private:
    GlSceneTarget() = default;
    void Resize(glm::ivec2 size);

    GlProgram clear_, copy_;
    GLint clearColor_ = -1;
    GLuint fbo_ = 0, litFbo_ = 0, under_ = 0, albedo_ = 0, surface_ = 0, lit_ = 0, depth_ = 0;
    GLuint vao_ = 0, vbo_ = 0, wholeVao_ = 0, wholeVbo_ = 0;
    std::size_t vboCapacity_ = 0;
    GLsizei vertices_ = 0;
    std::vector<float> corners_;
    glm::ivec2 size_{0};
};

}  // namespace engine::gl
