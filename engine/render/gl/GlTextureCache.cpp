/*
 * Looks up a GL texture by texture id and uploads it when the entry is new or its revision
 * differs. Each Get stamps the entry with the current frame number, and EndFrame advances that
 * number and frees entries whose stamp is too old, so it should be called once per frame. The
 * names handed out belong to the cache and should be fetched anew each frame.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/MipChain.h"

namespace engine::gl {
namespace {

// About five seconds at 60 frames per second.
constexpr std::uint64_t kEvictAfterFrames = 300;

GLint MinFilter(FilterMode f) {
    switch (f) {
        case FilterMode::Point: return GL_NEAREST;
        case FilterMode::Bilinear: return GL_LINEAR;
        case FilterMode::Trilinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture* texture) {
    if (!texture || texture->empty()) return white_;
    Entry& e = entries_[texture->id()];
    // A new map entry has id 0, which forces the first upload whatever the texture's revision is.
    if (!e.id || e.revision != texture->revision()) Upload(*texture, e);
    e.lastUsed = frame_;
    return e.id;
}

void GlTextureCache::Bind(const Texture* texture, int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, Get(texture));
}

void GlTextureCache::Upload(const Texture& t, Entry& e) {
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With an unchanged size the existing storage is overwritten in place; a new entry has size 0
    // by 0 and takes the other path.
    if (e.width == t.width() && e.height == t.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    }
    const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(t.filterMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    if (t.filterMode == FilterMode::Trilinear) {
        // Level 0 was filled above. Trilinear filtering needs the chain below it, as a texture
        // with missing levels is incomplete and does not sample properly.
        int level = 1;
        for (const MipLevel& m : MipChain::Below(t.pixels(), t.width(), t.height()))
            glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m.rgba.data());
    }
    e.width = t.width();
    e.height = t.height();
    e.revision = t.revision();
    // Nothing reads a picture back from the GPU copy; one that came from a file can decode again.
    t.ReleasePixels();
}

void GlTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is kept while the counter is at 310 and freed at 311.
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
