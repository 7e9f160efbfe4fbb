#include "engine/render/gl/GlSceneTarget.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine::gl {

const char* const kCellsVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";

namespace {

const char* const kClearFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
    gl_FragDepth = 1.0;
}
)";

}  // namespace

std::optional<GlSceneTarget> GlSceneTarget::Create() {
    auto program = GlProgram::Build("cell clear", kCellsVertex, kClearFragment);
    if (!program) return std::nullopt;
    GlSceneTarget t;
    t.clear_ = std::move(*program);
    t.clearColor_ = t.clear_.Uniform("uColor");
    glGenFramebuffers(1, &t.fbo_);
    glGenVertexArrays(1, &t.vao_);
    glGenBuffers(1, &t.vbo_);
    glBindVertexArray(t.vao_);
    glBindBuffer(GL_ARRAY_BUFFER, t.vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return t;
}

GlSceneTarget::GlSceneTarget(GlSceneTarget&& o) noexcept
    : clear_(std::move(o.clear_)), clearColor_(o.clearColor_), fbo_(std::exchange(o.fbo_, 0)),
      color_(std::exchange(o.color_, 0)), depth_(std::exchange(o.depth_, 0)), vao_(std::exchange(o.vao_, 0)),
      vbo_(std::exchange(o.vbo_, 0)), vboCapacity_(o.vboCapacity_), vertices_(o.vertices_),
      corners_(std::move(o.corners_)), size_(o.size_) {}

GlSceneTarget::~GlSceneTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlSceneTarget::Resize(glm::ivec2 size) {
    if (!color_) glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Errorf("GL: the {}x{} scene target is incomplete", size.x, size.y);
    size_ = size;
}

void GlSceneTarget::Begin(glm::ivec2 size, DirtyCells& dirty, glm::vec4 clearColor) {
    if (size != size_) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size.x, size.y);
    // Two triangles per rectangle, in clip space.
    corners_.clear();
    const float sx = 2.0f / static_cast<float>(size.x), sy = 2.0f / static_cast<float>(size.y);
    for (const glm::ivec4& r : dirty.Rectangles()) {
        const float x0 = static_cast<float>(r.x) * sx - 1, y0 = static_cast<float>(r.y) * sy - 1;
        const float x1 = static_cast<float>(r.z) * sx - 1, y1 = static_cast<float>(r.w) * sy - 1;
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    vertices_ = static_cast<GLsizei>(corners_.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = corners_.size() * sizeof(float);
    if (bytes > vboCapacity_) {
        vboCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());

    glDepthMask(GL_TRUE);
    if (dirty.all()) {
        glClearColor(clearColor.x, clearColor.y, clearColor.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Colour and far depth over the dirty rectangles only.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    clear_.Use();
    glUniform4f(clearColor_, clearColor.x, clearColor.y, clearColor.z, 1.0f);
    DrawCells();
    glDepthFunc(GL_LESS);
}

void GlSceneTarget::DrawCells() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertices_);
}

void GlSceneTarget::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
