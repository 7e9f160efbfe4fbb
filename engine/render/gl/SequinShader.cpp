#include "engine/render/gl/SequinShader.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlSceneTarget.h"

#include <string>

namespace engine::gl {
namespace {


const char* const kFragment = R"(
uniform highp usampler2D uData;     // one texel per sequin (DiscPacking), 4096 a row
uniform highp usampler2D uRanges;   // per tile: first list entry, count
uniform highp usampler2D uIndices;  // the tiles' lists, 4096 entries a row
uniform sampler2D uMain0, uMain1, uPaint0, uPaint1;
uniform int uTileSize;
uniform ivec2 uTiles;
uniform mat4 uInvViewProj;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uViewport;
uniform float uPixelAngle;   // world size of a pixel at distance 1
uniform vec3 uBoxOrigin, uBoxStep;   // the centres' fixed-point box
uniform float uRadiusStep;           // and the radii's unit
uniform vec4 uSurface;       // min x, min z, 1 / width, 1 / depth of the surface
uniform vec4 uColor0, uColor1;
uniform vec4 uMain0Map, uMain1Map;   // cover scale x, y; mip level
uniform vec4 uPaint0ST, uPaint1ST;   // glitter scale x, y and offset x, y
uniform vec2 uPaintLevel;            // glitter mip level per face
out vec4 fragColor;

const vec3 kKey = vec3(-0.3487, 0.7970, 0.4930);   // upper left, above the screen
const vec3 kFill = vec3(0.5812, 0.7397, -0.3698);

vec2 DiscRadii(uvec4 d) { return vec2(float(d.z & 0xFFFFu), float(d.z >> 16u)) * uRadiusStep; }

vec3 DiscCentre(uvec4 d) {
    uvec3 q = uvec3(d.x & 0x1FFFFFu, (d.x >> 21u) | ((d.y & 0x3FFu) << 11u), (d.y >> 10u) & 0x1FFFFFu);
    return uBoxOrigin + vec3(q) * uBoxStep;
}

// The disc's axes: x and z in its plane, y the front's normal.
void DiscAxes(uint w, out vec3 ax, out vec3 ay, out vec3 az) {
    vec3 abc = (vec3((uvec3(w) >> uvec3(0u, 10u, 20u)) & 1023u) * (1.0 / 1023.0) - 0.5) * 1.41421356;
    float big = sqrt(max(0.0, 1.0 - dot(abc, abc)));
    uint i = w >> 30u;
    vec4 q = i == 0u ? vec4(big, abc) : i == 1u ? vec4(abc.x, big, abc.yz) : i == 2u ? vec4(abc.xy, big, abc.z) : vec4(abc, big);
    vec3 q2 = 2.0 * q.xyz;
    float xx = q.x * q2.x, yy = q.y * q2.y, zz = q.z * q2.z;
    float xy = q.x * q2.y, xz = q.x * q2.z, yz = q.y * q2.z;
    vec3 wq = q.w * q2;
    ax = vec3(1.0 - yy - zz, xy + wq.z, xz - wq.y);
    ay = vec3(xy - wq.z, 1.0 - xx - zz, yz + wq.x);
    az = vec3(xz + wq.y, yz - wq.x, 1.0 - xx - yy);
}

vec2 Hash2(uint h) {
    h = h * 747796405u + 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return vec2(float(h & 65535u), float(h >> 16u)) * (1.0 / 65535.0);
}

vec3 FaceColor(bool front, vec3 hit) {
    vec3 col = front ? uColor0.rgb : uColor1.rgb;
#if defined(FRONT_PICTURE) || defined(BACK_PICTURE)
    vec2 uv = (hit.xz - uSurface.xy) * uSurface.zw - 0.5;
#endif
#if defined(FRONT_PICTURE) && defined(BACK_PICTURE)
    col *= front ? textureLod(uMain0, uv * uMain0Map.xy + 0.5, uMain0Map.z).rgb
                 : textureLod(uMain1, uv * uMain1Map.xy + 0.5, uMain1Map.z).rgb;
#elif defined(FRONT_PICTURE)
    if (front) col *= textureLod(uMain0, uv * uMain0Map.xy + 0.5, uMain0Map.z).rgb;
#elif defined(BACK_PICTURE)
    if (!front) col *= textureLod(uMain1, uv * uMain1Map.xy + 0.5, uMain1Map.z).rgb;
#endif
    return col;
}

vec4 Glitter(bool front, vec2 st, uint seed) {
    vec4 tr = front ? uPaint0ST : uPaint1ST;
    vec2 uv = st * 0.25 * tr.xy + tr.zw + Hash2(seed);
    float level = front ? uPaintLevel.x : uPaintLevel.y;
#ifdef BACK_GLITTER
    return front ? textureLod(uPaint0, uv, level) : textureLod(uPaint1, uv, level);
#else
    return textureLod(uPaint0, uv, level);
#endif
}

vec3 Shade(vec3 rd, float lam, uvec4 d) {
    vec3 c = DiscCentre(d);
    vec2 r = DiscRadii(d);
    vec3 ax, ay, az;
    DiscAxes(d.w, ax, ay, az);
    vec3 hit = uEye + rd * lam;
    vec3 p = hit - c;
    vec2 st = vec2(dot(p, ax), dot(p, az)) / r;
    float rho = length(st);
    bool front = dot(ay, rd) < 0.0;
    vec3 nf = front ? ay : -ay;
    vec3 radial = st.x * ax + st.y * az;   // in the disc's plane, length = rho
    vec3 base = FaceColor(front, hit);

    // Nearly flat, like a stamped sequin: towards the rim the normal leans in a little, which
    // gives each disc a soft gradient that turns as it tilts.
    vec3 nd = normalize(nf - radial * 0.18);
    vec3 refl = reflect(rd, nd);
    float diff = max(dot(nd, kKey), 0.0);
    float spec = max(dot(refl, kKey), 0.0);
    float fill = max(dot(refl, kFill), 0.0);
    float s2 = spec * spec, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s64 = s16 * s16 * s16 * s16;
    // Metal: the body colour, the sheen of the room in it, and a white glint near the light.
    vec3 col = base * (0.26 + 0.22 * diff + 1.25 * s4 * s2 + 0.30 * fill * fill);
    col += vec3(1.1 * s64);

#ifndef SMALL_DISCS
    // Glitter flakes, each a tiny mirror of its own tilt: only those facing the light flash.
    vec4 g = Glitter(front, front ? st : vec2(-st.x, st.y), d.x ^ d.y);
    vec3 gn = normalize(nd + (g.r - 0.5) * 1.6 * ax + (g.g - 0.5) * 1.6 * az);
    float gs = max(dot(reflect(rd, gn), kKey), 0.0);
    float g2 = gs * gs, g4 = g2 * g2, g8 = g4 * g4;
    col += mix(base, vec3(1.0), 0.5) * (g.b * 1.7 * g8 * g8);

    // The rim: a rolled edge, darker just inside, bright where it faces the light.
    float rim = smoothstep(0.86, 1.0, rho);
    float catchLight = max(dot(normalize(radial + nf * (0.5 * rho)), kKey), 0.0);
    catchLight *= catchLight;
    return col * (1.0 - 0.30 * rim) + (base + 0.4) * (0.45 * rim * catchLight * catchLight);
#else
    return col;
#endif
}

// Highlights roll off instead of clipping, so white and pale sequins keep their shape; the
// brightest channel sets the scale, so colours keep their hue and saturation.
vec3 RollOff(vec3 c) {
    float m = max(max(c.r, c.g), max(c.b, 1e-4));
    float k = m < 0.6 ? m : 0.6 + 0.4 * (1.0 - exp((0.6 - m) * 2.5));
    return c * (k / m);
}

void main() {
    ivec2 tile = ivec2(gl_FragCoord.xy) / uTileSize;
    if (tile.x >= uTiles.x || tile.y >= uTiles.y) discard;
    uvec2 range = texelFetch(uRanges, tile, 0).xy;
    if (range.y == 0u) discard;
    vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 rd = normalize(farPoint.xyz / farPoint.w - uEye);

    // The nearest hit, and the one behind it as far as the smoothed rim needs.
    float lam1 = 1e30, cov1 = 0.0, lam2 = 1e30, cov2 = 0.0;
    bool front1 = true, front2 = true;
    uvec4 d1 = uvec4(0u);
    for (uint k = 0u; k < range.y; ++k) {
        uint entry = range.x + k;
        uint id = texelFetch(uIndices, ivec2(int(entry & 4095u), int(entry >> 12u)), 0).r;
        uvec4 d = texelFetch(uData, ivec2(int(id & 4095u), int(id >> 12u)), 0);
        vec3 c = DiscCentre(d);
        vec2 r = DiscRadii(d);
        vec3 ax, ay, az;
        DiscAxes(d.w, ax, ay, az);
        float dn = dot(rd, ay);
        float lam = dot(c - uEye, ay) / dn;
        vec3 p = uEye + rd * lam - c;
        float rho = length(vec2(dot(p, ax), dot(p, az)) / r);
        // A pixel's footprint in the disc's own units, stretched as the disc turns away.
        float fr = lam * uPixelAngle / (min(r.x, r.y) * max(abs(dn), 0.25));
        float cov = clamp((1.0 - rho) / fr + 0.5, 0.0, 1.0);
        // Seen edge on, squashed to nothing, behind the eye or beyond the rim: no hit.
        bool hit = abs(dn) > 1e-5 && r.x > 0.0 && lam > 0.0 && lam < lam2 && cov > 0.0;
        bool nearer = hit && lam < lam1;
        if (nearer) {
            lam2 = lam1; cov2 = cov1; front2 = front1;
            lam1 = lam; cov1 = cov; front1 = dn < 0.0; d1 = d;
        } else if (hit) {
            lam2 = lam; cov2 = cov; front2 = dn < 0.0;
        }
    }
    if (cov1 <= 0.0) discard;

    vec3 rgb = RollOff(Shade(rd, lam1, d1)) * cov1;
    // Behind a rim only a sliver shows: the flat colour in the rim's shade will do.
    float behind = cov2 * (1.0 - cov1);
    rgb += (front2 ? uColor0.rgb : uColor1.rgb) * (0.3 * behind);
    fragColor = vec4(rgb, cov1 + behind);   // premultiplied
    vec4 clip = uViewProj * vec4(uEye + rd * lam1, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
)";

std::string Defines(unsigned variant) {
    std::string d;
    if (variant & kFrontPicture) d += "#define FRONT_PICTURE 1\n";
    if (variant & kBackPicture) d += "#define BACK_PICTURE 1\n";
    if (variant & kBackGlitter) d += "#define BACK_GLITTER 1\n";
    if (variant & kSmallDiscs) d += "#define SMALL_DISCS 1\n";
    return d;
}

}  // namespace

std::optional<SequinShader> SequinShader::Build(unsigned variant) {
    auto program = GlProgram::Build("sequins", kCellsVertex, kFragment, Defines(variant));
    if (!program) return std::nullopt;
    SequinShader s;
    s.program = std::move(*program);
    const GlProgram& p = s.program;
    p.Use();
    glUniform1i(p.Uniform("uData"), kUnitData);
    glUniform1i(p.Uniform("uRanges"), kUnitRanges);
    glUniform1i(p.Uniform("uIndices"), kUnitIndices);
    glUniform1i(p.Uniform("uMain0"), kUnitMain0);
    glUniform1i(p.Uniform("uMain1"), kUnitMain1);
    glUniform1i(p.Uniform("uPaint0"), kUnitPaint0);
    glUniform1i(p.Uniform("uPaint1"), kUnitPaint1);
    s.tileSize = p.Uniform("uTileSize");
    s.tiles = p.Uniform("uTiles");
    s.invViewProj = p.Uniform("uInvViewProj");
    s.viewProj = p.Uniform("uViewProj");
    s.eye = p.Uniform("uEye");
    s.viewport = p.Uniform("uViewport");
    s.pixelAngle = p.Uniform("uPixelAngle");
    s.surface = p.Uniform("uSurface");
    s.boxOrigin = p.Uniform("uBoxOrigin");
    s.boxStep = p.Uniform("uBoxStep");
    s.radiusStep = p.Uniform("uRadiusStep");
    s.color0 = p.Uniform("uColor0");
    s.color1 = p.Uniform("uColor1");
    s.main0Map = p.Uniform("uMain0Map");
    s.main1Map = p.Uniform("uMain1Map");
    s.paint0ST = p.Uniform("uPaint0ST");
    s.paint1ST = p.Uniform("uPaint1ST");
    s.paintLevel = p.Uniform("uPaintLevel");
    return s;
}

const SequinShader* SequinShaders::Get(unsigned variant) {
    if (variant >= kVariantCount || failed_[variant]) return nullptr;
    if (!built_[variant]) {
        auto shader = SequinShader::Build(variant);
        if (!shader) {
            failed_[variant] = true;
            Log::Errorf("GL: sequin shader variant {} is unusable; those sequins are not drawn", variant);
            return nullptr;
        }
        built_[variant] = std::make_unique<SequinShader>(std::move(*shader));
    }
    return built_[variant].get();
}

}  // namespace engine::gl
