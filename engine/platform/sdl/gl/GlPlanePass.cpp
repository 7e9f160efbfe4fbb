/*
 * Draws each plane as a four-vertex strip whose corners the vertex shader derives from
 * gl_VertexID, so no vertex buffer is needed, though the caller must have a vertex array bound.
 * Create sets the sampler and looks up the uniform locations once; Draw sets the rest per plane.
 */
#include "engine/platform/sdl/gl/GlPlanePass.h"

#include "engine/core/Transform.h"
#include "engine/platform/sdl/gl/GlTextureCache.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// Vertex ids 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), the order a triangle strip
// needs.
const char* const kVertex = R"(
uniform mat4 uMvp;
out vec2 vUv;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = c;   // u along local +X, v along local +Z
    gl_Position = uMvp * vec4(c.x - 0.5, 0.0, c.y - 0.5, 1.0);
}
)";

// The output is premultiplied to match the renderer's GL_ONE, GL_ONE_MINUS_SRC_ALPHA blending.
const char* const kFragment = R"(
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec4 uST;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv * uST.xy + uST.zw) * uColor;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace

std::optional<GlPlanePass> GlPlanePass::Create() {
    auto program = GlProgram::Build("plane", kVertex, kFragment);
    if (!program) return std::nullopt;
    GlPlanePass pass;
    pass.program_ = std::move(*program);
    pass.program_.Use();
    // The sampler's value stays with the program, so Draw only has to bind to unit 0.
    glUniform1i(pass.program_.Uniform("uTex"), 0);
    pass.mvp_ = pass.program_.Uniform("uMvp");
    pass.color_ = pass.program_.Uniform("uColor");
    pass.st_ = pass.program_.Uniform("uST");
    return pass;
}

void GlPlanePass::Draw(const MeshRenderer& plane, const glm::mat4& viewProj, GlTextureCache& textures) const {
    const Material* m = plane.sharedMaterial().get();
    const glm::mat4 mvp = viewProj * plane.transform().localToWorldMatrix();
    // A plane without a material gets white and an unchanged picture mapping.
    const glm::vec4 color = m ? m->color : glm::vec4(1);
    const glm::vec2 scale = m ? m->GetTextureScale(Material::kMainTex) : glm::vec2(1);
    const glm::vec2 offset = m ? m->GetTextureOffset(Material::kMainTex) : glm::vec2(0);
    program_.Use();
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(color_, color.x, color.y, color.z, color.w);
    glUniform4f(st_, scale.x, scale.y, offset.x, offset.y);
    const auto picture = m ? m->mainTexture() : nullptr;
    textures.Bind(picture.get(), 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine::gl
