/*
 * Draws one textured plane per call by meeting each pixel's view ray with it in the fragment
 * shader, so no plane geometry is uploaded. Create looks up the uniforms once; Draw sends the
 * plane's matrix, the frame's view and the material's values, binds the picture to unit 0 and has
 * the scene target draw its cells. Blend and depth state are the caller's to set beforehand.
 */
#include "engine/render/gl/GlPlanePass.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlSequinBatch.h"
#include "engine/render/gl/GlTextureCache.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// The ray runs from the eye to the pixel's point on the far plane. With the eye at local height 2
// and a ray falling by 4, t is 0.5. The test is written as !(t > 0.0) so that a NaN from a ray
// lying in the plane is also meant to be discarded, along with hits behind the eye. Colour leaves
// premultiplied: red at alpha 0.5 becomes (0.5, 0, 0, 0.5). Depth is written by hand because the
// drawn cells don't lie where the plane does.
const char* const kFragment = R"(
uniform sampler2D uTex;
uniform mat4 uToLocal;      // world to the plane's own space
uniform mat4 uViewProj;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec2 uViewport;
uniform vec4 uColor;
uniform vec4 uST;
out vec4 fragColor;
void main() {
    vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 rd = farPoint.xyz / farPoint.w - uEye;
    vec3 o = (uToLocal * vec4(uEye, 1.0)).xyz;
    vec3 d = (uToLocal * vec4(rd, 0.0)).xyz;
    float t = -o.y / d.y;   // the same ray parameter in world and local space
    vec3 p = o + d * t;
    if (!(t > 0.0) || abs(p.x) > 0.5 || abs(p.z) > 0.5) discard;
    vec4 c = texture(uTex, (p.xz + 0.5) * uST.xy + uST.zw) * uColor;   // u along local +X, v along +Z
    fragColor = vec4(c.rgb * c.a, c.a);
    vec4 clip = uViewProj * vec4(uEye + rd * t, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
)";

}  // namespace

std::optional<GlPlanePass> GlPlanePass::Create() {
    auto program = GlProgram::Build("plane", kCellsVertex, kFragment);
    if (!program) return std::nullopt;
    GlPlanePass pass;
    pass.program_ = std::move(*program);
    const GlProgram& p = pass.program_;
    p.Use();
    glUniform1i(p.Uniform("uTex"), 0);
    pass.toLocal_ = p.Uniform("uToLocal");
    pass.viewProj_ = p.Uniform("uViewProj");
    pass.invViewProj_ = p.Uniform("uInvViewProj");
    pass.eye_ = p.Uniform("uEye");
    pass.viewport_ = p.Uniform("uViewport");
    pass.color_ = p.Uniform("uColor");
    pass.st_ = p.Uniform("uST");
    return pass;
}

void GlPlanePass::Draw(const MeshRenderer& plane, const FrameView& view, const GlSceneTarget& target,
                       GlTextureCache& textures) const {
    const Material* m = plane.sharedMaterial().get();
    const glm::mat4 toLocal = plane.transform().worldToLocalMatrix();
    // Without a material the plane is white with scale 1 and offset 0, the same defaults as
    // GlRenderer::PlaneKey, which decides when planes are redrawn.
    const glm::vec4 color = m ? m->color : glm::vec4(1);
    const glm::vec2 scale = m ? m->GetTextureScale(Material::kMainTex) : glm::vec2(1);
    const glm::vec2 offset = m ? m->GetTextureOffset(Material::kMainTex) : glm::vec2(0);
    program_.Use();
    glUniformMatrix4fv(toLocal_, 1, GL_FALSE, glm::value_ptr(toLocal));
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(invViewProj_, 1, GL_FALSE, glm::value_ptr(view.invViewProj));
    glUniform3f(eye_, view.eye.x, view.eye.y, view.eye.z);
    glUniform2f(viewport_, static_cast<float>(view.viewport.x), static_cast<float>(view.viewport.y));
    glUniform4f(color_, color.x, color.y, color.z, color.w);
    glUniform4f(st_, scale.x, scale.y, offset.x, offset.y);
    // Held in a local because Bind takes a bare pointer; that pointer is null when there is no
    // material.
    const auto picture = m ? m->mainTexture() : nullptr;
    textures.Bind(picture.get(), 0);
    target.DrawCells();
}

}  // namespace engine::gl
