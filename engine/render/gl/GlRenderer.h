#pragma once
// The renderer on OpenGL ES 3.0 (or desktop GL 3.3 core). The scene (planes, then the sequins
// of each pair of materials in one full-screen pass) is kept in the layers of an offscreen
// target and only the cells that changed are drawn again; the light pass lights what changed,
// or everything when the light moved with the device's tilt. A stroke redraws what it turns, a
// tilt costs one light pass, a still frame a copy. The lit picture goes to the screen, the
// overlay quads on top. The frame stays in the back buffer until the platform presents it, so
// ReadPixels after DrawQuads sees it whole.
#include "engine/render/Renderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class DirtyCells;
class Material;
class MeshRenderer;

namespace gl {
class GlFloorPass;
class GlLightPass;
class GlPlanePass;
class GlQuadPass;
class GlSceneTarget;
class GlSequinBatch;
class GlTextureCache;
struct FrameView;
class SequinShaders;
}  // namespace gl

class GlRenderer final : public Renderer {
public:
    // Needs the platform's GL context to be current; logs and gives nullptr when a shader fails.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer() override;

    void Render(World& world, const Camera& camera) override;
    void DrawQuads(const QuadBatch& batch) override;
    std::optional<Texture> ReadPixels(const PixelRect& rect) override;
    glm::ivec2 frameSize() const override { return frame_; }

    void SetClearColor(glm::vec4 color) { clear_ = color; }
    // The floor pass of the benchmarks, over a cleared frame.
    void DrawFloor(glm::ivec2 viewport);
    // Blocks until the GPU has finished the frame (benchmarks time whole frames).
    static void Finish();

private:
    GlRenderer();
    gl::GlSequinBatch& BatchFor(const Material* front, const Material* back);
    void Collect(World& world);
    bool PlanesChanged();
    void DrawScene(const gl::FrameView& view);
    glm::vec2 Tilt() const;

    // What a plane shows; when any of it changes the scene is drawn whole.
    struct PlaneKey {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 world{1};
        glm::vec4 color{1}, st{1, 1, 0, 0};
        std::uint64_t texture = 0, revision = 0;
        bool operator==(const PlaneKey&) const = default;
    };

    std::unique_ptr<gl::GlTextureCache> textures_;
    std::unique_ptr<gl::SequinShaders> sequinShaders_;
    std::unique_ptr<gl::GlPlanePass> planes_;
    std::unique_ptr<gl::GlQuadPass> quads_;
    std::unique_ptr<gl::GlFloorPass> floor_;
    std::unique_ptr<gl::GlLightPass> light_;
    std::vector<std::unique_ptr<gl::GlSequinBatch>> batches_;
    std::unique_ptr<gl::GlSceneTarget> target_;
    std::unique_ptr<DirtyCells> dirty_;
    std::vector<const MeshRenderer*> planeList_;
    std::vector<PlaneKey> planeKeys_, shownPlaneKeys_;
    glm::mat4 shownViewProj_{0};
    glm::vec4 shownClear_{-1};
    glm::vec2 shownTilt_{0};
    bool lit_ = false;  // the lit picture is of the kept layers
    bool batchesChanged_ = true;
    std::uint64_t collected_ = 0;  // the render list's generation when last sorted
    std::shared_ptr<Texture> glitter_;
    unsigned vao_ = 0;
    glm::ivec2 frame_{0, 0};
    glm::vec4 clear_{0.02f, 0.02f, 0.03f, 1.0f};
};

}  // namespace engine
