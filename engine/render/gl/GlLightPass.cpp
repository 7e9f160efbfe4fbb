/*
 * Turns the kept colour, coverage and packed surface data of each pixel into the lit picture.
 * Create builds the shader and sets its three texture units once; Draw then uploads only the key
 * direction from KeyLightFor and leaves layers and cells to the scene target. The target must
 * already hold a drawn scene, since this pass only reads it.
 */
#include "engine/render/gl/GlLightPass.h"

#include "engine/render/gl/GlSceneTarget.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::gl {
namespace {

const char* const kFragment = R"(
uniform sampler2D uUnder, uAlbedo;
uniform highp usampler2D uSurface;
uniform vec3 uKey;   // towards the key light
out vec4 fragColor;

// The sequin pass's code of a vector pointing up from the surface: x and z in `bits` bits, the
// sign of y above them.
vec3 Hemisphere(uint s, uint bits) {
    uint most = (1u << bits) - 1u;
    vec2 xz = vec2(float(s & most), float((s >> bits) & most)) * (2.0 / float(most)) - 1.0;
    float y = sqrt(max(0.0, 1.0 - dot(xz, xz)));
    return vec3(xz.x, ((s >> (2u * bits)) & 1u) != 0u ? -y : y, xz.y);
}

// Highlights roll off instead of clipping, so white and pale sequins keep their shape; the
// brightest channel sets the scale, so colours keep their hue and saturation.
vec3 RollOff(vec3 c) {
    float m = max(max(c.r, c.g), max(c.b, 1e-4));
    float k = m < 0.6 ? m : 0.6 + 0.4 * (m - 0.6) / (m - 0.2);
    return c * (k / m);
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 under = texelFetch(uUnder, p, 0).rgb;
    vec4 albedo = texelFetch(uAlbedo, p, 0);
    uvec2 s = texelFetch(uSurface, p, 0).xy;
    vec3 base = albedo.rgb;
    vec3 refl = Hemisphere(s.x, 11u);
    vec3 n = Hemisphere(s.y, 7u);
    vec3 flake = Hemisphere(s.y >> 15u, 6u);
    float strength = float((s.x >> 23u) & 7u) * (1.0 / 7.0);
    bool rim = ((s.x >> 26u) & 1u) != 0u;
    float still = float(s.x >> 27u) * (0.64 / 31.0);

    float diff = max(dot(n, uKey), 0.0);
    float spec = max(dot(refl, uKey), 0.0);
    float glint = max(dot(flake, uKey), 0.0);
    float s2 = spec * spec, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    float g2 = glint * glint, g4 = g2 * g2, g8 = g4 * g4;
    // Metal: the body colour, the sheen of the room in it, and a white glint near the light; a
    // sequin on edge shows a thin band of the same metal, lit from the side. Glitter flakes,
    // each a tiny mirror of its own tilt: only those facing the light flash, and which ones do
    // changes as the light moves.
    vec3 col = base * (still + (rim ? 0.45 : 0.12) * diff + (rim ? 1.1 * s4 : 1.4 * s8)) +
               vec3(rim ? 0.8 * s16 : 1.2 * s64) + mix(base, vec3(1.0), 0.5) * (strength * 1.7 * g8 * g8);
    fragColor = vec4(under + RollOff(col) * albedo.a, 1.0);
}
)";

// Where the key light lies with the device at rest, and how far a tilt of 1 g moves it.
constexpr glm::vec3 kRestingKey{-0.16f, 1.0f, 0.26f};
constexpr float kTiltReach = 0.8f;

}  // namespace

std::optional<GlLightPass> GlLightPass::Create() {
    auto program = GlProgram::Build("sequin light", kCellsVertex, kFragment);
    if (!program) return std::nullopt;
    GlLightPass pass;
    pass.program_ = std::move(*program);
    const GlProgram& p = pass.program_;
    // Uniform calls act on the program in use, so Use has to come first; the program keeps the
    // sampler units for every later draw.
    p.Use();
    glUniform1i(p.Uniform("uUnder"), kUnitUnder);
    glUniform1i(p.Uniform("uAlbedo"), kUnitAlbedo);
    glUniform1i(p.Uniform("uSurface"), kUnitSurface);
    pass.key_ = p.Uniform("uKey");
    return pass;
}

glm::vec3 GlLightPass::KeyLightFor(glm::vec2 tilt) {
    // The paint offset is bounded by the shimmer; a light beyond a tilt of 1 g adds nothing.
    const glm::vec2 t = glm::clamp(tilt, glm::vec2(-1.0f), glm::vec2(1.0f));
    // A tilt of (1, 0) gives (-0.96, 1, 0.26) before normalising. The y part stays 1, so the
    // length can't be zero.
    return glm::normalize(kRestingKey - kTiltReach * glm::vec3(t.x, 0.0f, t.y));
}

void GlLightPass::Draw(glm::vec2 tilt, const GlSceneTarget& target, bool whole) const {
    program_.Use();
    const glm::vec3 key = KeyLightFor(tilt);
    glUniform3f(key_, key.x, key.y, key.z);
    target.BeginLight();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // A moved light changes pixels outside the dirty cells too, so the caller then asks for the
    // whole frame.
    if (whole) target.DrawWhole();
    else target.DrawCells();
}

}  // namespace engine::gl
