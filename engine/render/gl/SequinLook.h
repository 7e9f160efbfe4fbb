#pragma once
// The two materials of a sequin surface as the sequin pass sees them: which shader variant
// they need (pictures, a second glitter texture) and the uniforms and textures they set.
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;
struct SequinShader;

// Everything of the look that shows on screen: when it changes, the whole surface is redrawn.
struct LookKey {
    glm::vec4 color[2]{};
    glm::vec4 paint[2]{};  // scale, offset
    std::uint64_t picture[2][2]{};  // id, revision
    std::uint64_t glitter[2][2]{};
    bool operator==(const LookKey&) const = default;
};

class SequinLook {
public:
    SequinLook(const Material* front, const Material* back, const Texture& defaultGlitter);

    unsigned variant() const { return variant_; }
    LookKey key() const;
    // surface: min x, min z, width, depth; pixel: world size of a pixel on the surface.
    void Apply(const SequinShader& shader, GlTextureCache& textures, glm::vec4 surface, float pixel,
               float discRadius) const;

private:
    const Texture* Picture(int face) const;

    const Material* faces_[2];
    const Texture* glitter_[2];
    unsigned variant_ = 0;
};

}  // namespace engine::gl
