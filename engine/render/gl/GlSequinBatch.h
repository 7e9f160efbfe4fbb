#pragma once
// All sequins that share one pair of materials, drawn in one full-screen pass into the scene
// target's layers. Each frame it reads the sequins' world matrices and packs each disc into one
// texel (DiscPacking); the tile lists are rebuilt only when sequins appear, go, move or the
// view changes.
#include "engine/render/DiscPacking.h"
#include "engine/render/SequinTiles.h"
#include "engine/render/gl/SequinLook.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

#include <utility>

namespace engine {
class DirtyCells;
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace engine::gl {

class GlSceneTarget;
class GlTextureCache;
class SequinShaders;

// The camera of the frame, as the passes need it.
struct FrameView {
    glm::mat4 viewProj{1};
    glm::mat4 invViewProj{1};
    glm::vec3 eye{0};
    glm::ivec2 viewport{0};
    float pixelAngle = 0;  // world size of one pixel at distance 1
};

class GlSequinBatch {
public:
    GlSequinBatch(const Material* front, const Material* back);
    ~GlSequinBatch();
    GlSequinBatch(const GlSequinBatch&) = delete;
    GlSequinBatch& operator=(const GlSequinBatch&) = delete;

    // The front and back material of a disc (one material serves both faces).
    static std::pair<const Material*, const Material*> FacesOf(const MeshRenderer& disc);

    bool Holds(const Material* front, const Material* back) const { return front == front_ && back == back_; }
    void Begin() { renderers_.clear(); }
    void Add(const MeshRenderer& r) { renderers_.push_back(&r); }
    bool empty() const { return renderers_.empty(); }

    // Reads the sequins, brings their GPU copy up to date and marks in dirty what changed on
    // screen: the cells of every turned sequin, or everything when the layout or look changed.
    // False, with nothing done, when one of its sequins now has other materials or another
    // mesh: the renderers must be sorted again.
    bool Prepare(const FrameView& view, std::uint64_t listGeneration, const Texture& glitter, DirtyCells& dirty);
    // The device's tilt as these sequins' paint layer follows it (the light turns with it).
    glm::vec2 tilt(const Texture& glitter) const;
    // Over the target's dirty rectangles.
    void Draw(const FrameView& view, const GlSceneTarget& target, SequinShaders& shaders, GlTextureCache& textures,
              const Texture& glitter) const;

private:
    enum class Read { Same, Layout, Regroup };
    Read ReadSequins();
    bool ReadSequin(std::size_t i);  // true when its centre or size changed
    void Rebuild(const FrameView& view);
    void Pack(DirtyCells& dirty);
    void UploadData();

    const Material* front_;
    const Material* back_;
    // Kept from frame to frame while the render list stays the same.
    std::vector<const MeshRenderer*> renderers_;
    std::vector<glm::mat4> seen_;  // each sequin's world matrix when last packed
    std::vector<std::uint8_t> moved_;  // this frame's matrix differs from seen_
    std::vector<DiscFrame> frames_;
    std::vector<SequinBound> bounds_;
    std::vector<glm::uvec4> data_;  // rows of 4096 sequins
    int dirtyRowMin_ = 0, dirtyRowMax_ = -1;
    SequinTiles tiles_;
    FixedBox box_;
    glm::vec4 surface_{0, 0, 1, 1};  // min x, min z, width, depth
    float meanRadius_ = 1;
    float plane_ = 0;  // the height of the centres: where the textile lies
    glm::mat4 builtViewProj_{0};
    glm::ivec2 builtViewport_{0};
    std::uint64_t builtGeneration_ = 0;
    LookKey shownLook_;
    bool shown_ = false;  // shownLook_ is what the last frame drew
    GLuint dataTex_ = 0, rangesTex_ = 0, indicesTex_ = 0;
    int dataRows_ = 0;
};

}  // namespace engine::gl
