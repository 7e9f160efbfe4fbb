/*
 * Draws a batch of screen-space quads from one streamed vertex buffer and one fixed index buffer.
 * Create records the vertex layout in the vertex array; Draw grows the buffers through
 * EnsureCapacity, flattens the quads into vertices_, uploads them and issues one call per texture
 * run. The output is premultiplied, so the caller must set a matching blend function first.
 */
#include "engine/render/gl/GlQuadPass.h"

#include "engine/render/QuadBatch.h"
#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine::gl {
namespace {

// Positions are in pixels from the bottom left: on a screen 200 wide, x = 50 becomes 50 / 200 * 2
// - 1 = -0.5. The clip rectangle is flat, as all four corners carry the same one.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Clip holds the low corner in xy and the high corner in zw, not a size. Pixel centres lie at
// halves, so a clip from 10 to 20 keeps the centres 10.5 to 19.5, ten pixels.
const char* const kFragment = R"(
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vClip;
out vec4 fragColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
    vec4 c = texture(uTex, vUv) * vColor;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

unsigned char ToByte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::optional<GlQuadPass> GlQuadPass::Create() {
    auto program = GlProgram::Build("overlay", kVertex, kFragment);
    if (!program) return std::nullopt;
    GlQuadPass pass;
    pass.program_ = std::move(*program);
    pass.program_.Use();
    glUniform1i(pass.program_.Uniform("uTex"), 0);
    pass.screen_ = pass.program_.Uniform("uScreen");
    glGenVertexArrays(1, &pass.vao_);
    glGenBuffers(1, &pass.vbo_);
    glGenBuffers(1, &pass.ibo_);
    glBindVertexArray(pass.vao_);
    glBindBuffer(GL_ARRAY_BUFFER, pass.vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so the shader reads the four bytes as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, clip)));
    // The index buffer binding is part of the vertex array's state, so it is made while the array
    // is bound and must not be undone before the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass.ibo_);
    glBindVertexArray(0);
    return pass;
}

// The source's names become 0, so its destructor deletes nothing. The capacity moves with the
// buffers it describes.
GlQuadPass::GlQuadPass(GlQuadPass&& other) noexcept
    : program_(std::move(other.program_)), screen_(other.screen_), vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)), ibo_(std::exchange(other.ibo_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), vertices_(std::move(other.vertices_)) {}

GlQuadPass::~GlQuadPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void GlQuadPass::EnsureCapacity(std::size_t quads) {
    if (quads <= capacity_) return;
    // Grows by more than double to keep reallocation rare: a first batch of 10 quads makes room
    // for 256, and a later one of 257 for 768.
    capacity_ = std::max<std::size_t>(quads, capacity_ * 2 + 256);
    std::vector<GLuint> indices(capacity_ * 6);
    for (std::size_t q = 0; q < capacity_; ++q) {
        const auto v = static_cast<GLuint>(q * 4);
        // Two triangles share the corner pair 0 and 2: quad 1 gets 4, 5, 6 and 4, 6, 7. The
        // pattern doesn't depend on the batch, so indices are rewritten only on growth.
        const GLuint quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Only reserves storage; Draw fills the part it needs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    vertices_.reserve(capacity_ * 4);
}

void GlQuadPass::Draw(const QuadBatch& batch, glm::ivec2 viewport, GlTextureCache& textures) {
    const auto& quads = batch.quads();
    if (quads.empty()) return;
    EnsureCapacity(quads.size());
    vertices_.clear();
    for (const Quad& q : quads) {
        const unsigned char c[4] = {ToByte(q.color.x), ToByte(q.color.y), ToByte(q.color.z), ToByte(q.color.w)};
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y, {c[0], c[1], c[2], c[3]},
                                 {q.clip.x, q.clip.y, q.clip.z, q.clip.w}});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fits because EnsureCapacity has already made room for this many quads.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    program_.Use();
    glUniform2f(screen_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    std::size_t first = 0;
    // Only neighbours are joined, never reordered, so overlapping quads keep their order: textures
    // A, A, B, A make three draws.
    while (first < quads.size()) {
        std::size_t end = first + 1;
        while (end < quads.size() && quads[end].texture == quads[first].texture) ++end;
        textures.Bind(quads[first].texture, 0);
        // With an index buffer bound the last argument is a byte offset: a run starting at quad 2
        // begins at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(GLuint)));
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace engine::gl
