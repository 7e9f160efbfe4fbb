#pragma once
// The two materials of a sequin surface as the sequin pass sees them: which shader variant
// they need (pictures, a second glitter texture) and the uniforms and textures they set. The
// "_PaintTex" offset, which follows the device's tilt, is no part of it: it moves the light
// (Tilt), which the light pass applies, so a tilt draws no sequin again.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;
struct SequinShader;

// Everything of the look that the sequin pass draws: when it changes, the whole surface is
// redrawn.
struct LookKey {
    glm::vec4 color[2]{};
    glm::vec2 paintScale[2]{};
    std::uint64_t picture[2][2]{};  // id, revision
    std::uint64_t glitter[2][2]{};
    bool operator==(const LookKey&) const = default;
};

class SequinLook {
public:
    SequinLook(const Material* front, const Material* back, const Texture& defaultGlitter);

    unsigned variant() const { return variant_; }
    LookKey key() const;
    // The paint layer's offset of the front: the device's tilt, as the shimmer sets it.
    glm::vec2 tilt() const;
    // The textile: the back colour darkened, the front's when the back is a picture, a neutral
    // cloth when both are.
    glm::vec3 fabric() const;
    // surface: min x, min z, width, depth; pixel: world size of a pixel on the surface; plane:
    // the height of the sequins' centres.
    void Apply(const SequinShader& shader, GlTextureCache& textures, glm::vec4 surface, float pixel,
               float discRadius, float plane) const;

private:
    const Texture* Picture(int face) const;

    const Material* faces_[2];
    const Texture* glitter_[2];
    unsigned variant_ = 0;
};

}  // namespace engine::gl
