/*
 * Fills the viewport with the average of three noise textures, sampled at different scales. Create
 * builds the program and textures and needs a current GL context, as do Draw and the destructor.
 * The object owns its texture names, and moving hands them over.
 */
#include "engine/render/gl/GlFloorPass.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine::gl {
namespace {

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
// screen without a vertex buffer.
const char* const kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
uniform sampler2D uA, uB, uC;
uniform vec2 uViewport;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / uViewport;
    fragColor = vec4((texture(uA, uv).rgb + texture(uB, uv * 2.0).rgb + texture(uC, uv * 3.0).rgb) / 3.0, 1.0);
}
)";

constexpr int kSize = 256;

}  // namespace

std::optional<GlFloorPass> GlFloorPass::Create() {
    auto program = GlProgram::Build("floor", kVertex, kFragment);
    if (!program) return std::nullopt;
    GlFloorPass pass;
    pass.program_ = std::move(*program);
    // glUniform1i writes to the program in use, so this comes before the sampler units are set.
    pass.program_.Use();
    glUniform1i(pass.program_.Uniform("uA"), 0);
    glUniform1i(pass.program_.Uniform("uB"), 1);
    glUniform1i(pass.program_.Uniform("uC"), 2);
    pass.viewport_ = pass.program_.Uniform("uViewport");
    // The fixed seed gives the same noise on every run.
    std::mt19937 rng(3);
    std::vector<std::uint8_t> noise(kSize * kSize * 4);
    glGenTextures(3, pass.textures_);
    for (GLuint t : pass.textures_) {
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
        // No mipmaps are uploaded, and the default minifying filter would need them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return pass;
}

GlFloorPass::GlFloorPass(GlFloorPass&& other) noexcept
    : program_(std::move(other.program_)), viewport_(other.viewport_) {
    // Zeroing the source's names keeps its destructor from deleting textures that now belong here.
    for (int i = 0; i < 3; ++i) textures_[i] = std::exchange(other.textures_[i], 0);
}

GlFloorPass::~GlFloorPass() {
    if (textures_[0]) glDeleteTextures(3, textures_);
}

void GlFloorPass::Draw(glm::ivec2 viewport) const {
    program_.Use();
    glUniform2f(viewport_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::gl
