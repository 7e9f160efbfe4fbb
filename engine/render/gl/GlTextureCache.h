#pragma once
// GPU copies of textures, keyed by texture id and refreshed when a texture's revision moves on.
// Copies not used for a few seconds are freed, so textures that are gone do not pile up. Once a
// texture is on the GPU its CPU pixels are released when it can decode them again (a picture
// file), so shipped pictures are not kept twice.
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine::gl {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GPU copy of the texture, uploaded first if new or changed; nullptr or an empty texture
    // gives a white pixel.
    GLuint Get(const Texture* texture);
    void Bind(const Texture* texture, int unit);
    void EndFrame();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
        int width = 0, height = 0;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
