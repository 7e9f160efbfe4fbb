/*
 * Owns two framebuffers: one keeps three colour layers and depth between frames, the other holds
 * the single lit picture. In a frame, Begin sizes the storage, turns the dirty rectangles into
 * triangles and clears beneath them, and DrawCells replays those triangles for whichever program
 * is bound. BeginLight then switches to the lit framebuffer with the layers as textures, DrawWhole
 * covers it, and Present copies it to framebuffer 0. The order matters: each step leaves the
 * framebuffer and viewport the next one draws with, and DrawCells uses the vertex count stored by
 * the last Begin.
 */
#include "engine/render/gl/GlSceneTarget.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine::gl {

// The extern declaration in the header gives this const pointer external linkage; without it, a
// const at namespace scope would be visible in this file only.
const char* const kCellsVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";

namespace {

// The third output is unsigned because attachment 2 is an integer texture, and a float output
// there would give undefined values. Depth is written by hand since the vertex shader puts every
// corner at z 0, which would land at 0.5 with the default depth range instead of far.
const char* const kClearFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 outUnder;
layout(location = 1) out vec4 outAlbedo;
layout(location = 2) out uvec2 outSurface;
void main() {
    outUnder = uColor;
    outAlbedo = vec4(0.0);
    outSurface = uvec2(0u);
    gl_FragDepth = 1.0;
}
)";

// Copies the lit picture to the screen. A draw of our own: the software rasteriser's blitter
// compiles shaders of its own on first use, which costs a start more than this one.
const char* const kCopyFragment = R"(
uniform sampler2D uLit;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLit, ivec2(gl_FragCoord.xy), 0); }
)";

// Entry i names attachment i or GL_NONE, as OpenGL ES demands, so a layer is switched off in its
// place and the shader output locations keep their meaning.
constexpr GLenum kAllLayers[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
constexpr GLenum kUnderOnly[3] = {GL_COLOR_ATTACHMENT0, GL_NONE, GL_NONE};

// Creates the texture when id is 0, else gives the same name new storage, whose texels are
// undefined until drawn. Nearest filtering is required: an integer texture cannot be filtered, and
// the default minifying filter would expect mip levels that are not there.
GLuint MakeLayer(GLuint id, GLenum internalFormat, GLenum format, GLenum type, glm::ivec2 size) {
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

// The attribute pointer remembers the buffer bound at this moment, so the buffer can later be
// given new storage under the same name without touching the vertex array.
GLuint MakeRectangleArray(GLuint& vbo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return vao;
}

}  // namespace

// Needs a current GL context. Both programs are built before any framebuffer or buffer is
// generated, so a failure has none of those to free. The layers wait for the first Begin, when the
// size is known.
std::optional<GlSceneTarget> GlSceneTarget::Create() {
    auto program = GlProgram::Build("cell clear", kCellsVertex, kClearFragment);
    auto copy = GlProgram::Build("present", kCellsVertex, kCopyFragment);
    if (!program || !copy) return std::nullopt;
    GlSceneTarget t;
    t.clear_ = std::move(*program);
    t.copy_ = std::move(*copy);
    t.clearColor_ = t.clear_.Uniform("uColor");
    glGenFramebuffers(1, &t.fbo_);
    glGenFramebuffers(1, &t.litFbo_);
    t.vao_ = MakeRectangleArray(t.vbo_);
    t.wholeVao_ = MakeRectangleArray(t.wholeVbo_);
    const float whole[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, t.wholeVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof whole, whole, GL_STATIC_DRAW);
    return t;
}

// The GL names are swapped for 0 so that the moved-from object's destructor deletes nothing that
// now belongs to this one.
GlSceneTarget::GlSceneTarget(GlSceneTarget&& o) noexcept
    : clear_(std::move(o.clear_)), copy_(std::move(o.copy_)), clearColor_(o.clearColor_), fbo_(std::exchange(o.fbo_, 0)),
      litFbo_(std::exchange(o.litFbo_, 0)), under_(std::exchange(o.under_, 0)), albedo_(std::exchange(o.albedo_, 0)),
      surface_(std::exchange(o.surface_, 0)), lit_(std::exchange(o.lit_, 0)), depth_(std::exchange(o.depth_, 0)),
      vao_(std::exchange(o.vao_, 0)), vbo_(std::exchange(o.vbo_, 0)), wholeVao_(std::exchange(o.wholeVao_, 0)),
      wholeVbo_(std::exchange(o.wholeVbo_, 0)), vboCapacity_(o.vboCapacity_), vertices_(o.vertices_),
      corners_(std::move(o.corners_)), size_(o.size_) {}

// GL ignores the name 0 in these delete calls, so a moved-from or never sized target is destroyed
// the same way.
GlSceneTarget::~GlSceneTarget() {
    const GLuint framebuffers[2] = {fbo_, litFbo_};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint textures[4] = {under_, albedo_, surface_, lit_};
    glDeleteTextures(4, textures);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    const GLuint arrays[2] = {vao_, wholeVao_};
    glDeleteVertexArrays(2, arrays);
    const GLuint buffers[2] = {vbo_, wholeVbo_};
    glDeleteBuffers(2, buffers);
}

// Gives every layer new storage, so the kept picture is lost and the caller has to redraw
// everything. Ask Holds before Begin, because size_ already matches once this has run.
void GlSceneTarget::Resize(glm::ivec2 size) {
    under_ = MakeLayer(under_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    albedo_ = MakeLayer(albedo_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    surface_ = MakeLayer(surface_, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, size);
    lit_ = MakeLayer(lit_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, under_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, albedo_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2, GL_TEXTURE_2D, surface_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Errorf("GL: the {}x{} scene target is incomplete", size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, litFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lit_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Errorf("GL: the {}x{} lit target is incomplete", size.x, size.y);
    size_ = size;
}

void GlSceneTarget::Begin(glm::ivec2 size, DirtyCells& dirty, glm::vec4 clearColor) {
    if (size != size_) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size.x, size.y);
    // The draw buffer list is part of the framebuffer's state and may still be under-only from the
    // last frame; the clears of layers 1 and 2 would then have no effect.
    WriteAllLayers();
    // Two triangles per rectangle, in clip space.
    corners_.clear();
    // Pixel edges 0 to size map to -1 to 1. With a width of 200, sx is 0.01, so a left edge of 50
    // gives -0.5 and a right edge of 200 gives 1: the right and top edges are exclusive.
    const float sx = 2.0f / static_cast<float>(size.x), sy = 2.0f / static_cast<float>(size.y);
    for (const glm::ivec4& r : dirty.Rectangles()) {
        const float x0 = static_cast<float>(r.x) * sx - 1, y0 = static_cast<float>(r.y) * sy - 1;
        const float x1 = static_cast<float>(r.z) * sx - 1, y1 = static_cast<float>(r.w) * sy - 1;
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    vertices_ = static_cast<GLsizei>(corners_.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = corners_.size() * sizeof(float);
    // Doubling spares a reallocation for each small growth. One rectangle takes 48 bytes and
    // reserves 96, so two fit; a third needs 144 and reserves 288.
    if (bytes > vboCapacity_) {
        vboCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());

    // The depth mask applies to clears as well as draws, so it must be on before either path
    // below.
    glDepthMask(GL_TRUE);
    // A full clear needs no triangles, but they were uploaded above all the same, since later
    // passes still call DrawCells. The layers are cleared one by one because the integer layer
    // needs the unsigned variant.
    if (dirty.all()) {
        const float under[4] = {clearColor.x, clearColor.y, clearColor.z, 1.0f};
        const float none[4] = {0, 0, 0, 0};
        const GLuint noSurface[4] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, under);
        glClearBufferfv(GL_COLOR, 1, none);
        glClearBufferuiv(GL_COLOR, 2, noSurface);
        const float far = 1.0f;
        glClearBufferfv(GL_DEPTH, 0, &far);
        return;
    }
    // Every layer and far depth over the dirty rectangles only.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Depth is written only while the depth test is enabled, and GL_ALWAYS lets the far value
    // replace nearer depths kept from earlier frames. GL_LESS is put back for the passes that
    // follow.
    glDepthFunc(GL_ALWAYS);
    clear_.Use();
    glUniform4f(clearColor_, clearColor.x, clearColor.y, clearColor.z, 1.0f);
    DrawCells();
    glDepthFunc(GL_LESS);
}

// Acts on the framebuffer bound at the time, so it belongs between Begin and BeginLight.
void GlSceneTarget::WriteUnderOnly() const { glDrawBuffers(3, kUnderOnly); }
void GlSceneTarget::WriteAllLayers() const { glDrawBuffers(3, kAllLayers); }

void GlSceneTarget::DrawCells() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertices_);
}

void GlSceneTarget::BeginLight() const {
    glBindFramebuffer(GL_FRAMEBUFFER, litFbo_);
    glViewport(0, 0, size_.x, size_.y);
    // The order here must match LayerUnit, because the loop index is used as the texture unit.
    const GLuint layers[3] = {under_, albedo_, surface_};
    for (int unit = 0; unit < 3; ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, layers[unit]);
    }
}

void GlSceneTarget::DrawWhole() const {
    glBindVertexArray(wholeVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// The copy fetches the texel at the fragment's own pixel position, so the viewport must start at
// 0, 0 with the lit picture's size. Blending, depth testing or a leftover scissor could alter or
// crop the copy.
void GlSceneTarget::Present() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    copy_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lit_);
    DrawWhole();
}

}  // namespace engine::gl
