#pragma once
// The two materials of a sequin surface as the sequin pass sees them: which shader variant
// they need (pictures, a second glitter texture) and the uniforms and textures they set.
#include <glm/vec4.hpp>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;
struct SequinShader;

class SequinLook {
public:
    SequinLook(const Material* front, const Material* back, const Texture& defaultGlitter);

    unsigned variant() const { return variant_; }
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
