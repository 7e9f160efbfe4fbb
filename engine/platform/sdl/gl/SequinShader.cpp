/*
 * Draws sequins by casting a ray per pixel in the fragment shader, with no mesh. The vertex shader
 * covers the viewport; the fragment shader then goes from the pixel's tile to a range of the index
 * list, from there to sequin ids, and from each id to the three texels that describe its disc. The
 * nearest two hits blend into one premultiplied colour, with the depth of the nearest. Build
 * compiles the pair, ties the samplers to their texture units and looks up the remaining uniforms.
 */
#include "engine/platform/sdl/gl/SequinShader.h"

namespace engine::gl {
namespace {

// The corners come from gl_VertexID alone, so no vertex attributes are read: ids 0, 1 and 2 give p
// = (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and (-1,3). That triangle
// contains the whole clip square.
const char* const kVertex = R"(
void main() {
    // One triangle over the whole screen; the scissor keeps it to the sequins' rectangle.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
uniform highp sampler2D uData;     // per sequin 3 texels: centre; dual axis s + face sign; dual axis t
uniform highp usampler2D uRanges;  // per tile: first list entry, count
uniform highp usampler2D uIndices; // the tiles' lists, 4096 entries a row
uniform sampler2D uMain0, uMain1, uPaint0, uPaint1;
uniform int uTileSize;
uniform ivec2 uTiles;
uniform mat4 uInvViewProj;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uViewport;
uniform float uPixelAngle;   // world size of a pixel at distance 1
uniform vec4 uSurface;       // min x, min z, 1 / width, 1 / depth of the surface
uniform vec4 uColor[2];      // front, back
uniform vec4 uMainMap[2];    // cover scale x, y; mip bias; 1 when there is a picture
uniform vec4 uPaintST[2];    // glitter scale x, y and offset x, y
uniform float uPaintLod[2];  // log2 of the glitter texture's size
out vec4 fragColor;

const vec3 kKey = vec3(-0.3487, 0.7970, 0.4930);   // upper left, above the screen
const vec3 kFill = vec3(0.5812, 0.7397, -0.3698);

struct Hit { float lam; float cov; uint id; vec2 st; float rho; float fr; };

ivec2 DataAt(uint id) { return ivec2(int(id & 1023u) * 3, int(id >> 10u)); }

vec2 Hash2(uint id) {
    uint h = id * 747796405u + 2891336453u;
    h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
    h = (h >> 22u) ^ h;
    return vec2(float(h & 65535u), float(h >> 16u)) / 65535.0;
}

vec3 FaceColor(int f, vec3 hit, float lam) {
    vec3 col = uColor[f].rgb;
    vec4 map = uMainMap[f];
    if (map.w > 0.5) {
        vec2 uv = ((hit.xz - uSurface.xy) * uSurface.zw - 0.5) * map.xy + 0.5;
        float lod = log2(lam * uPixelAngle) + map.z;
        col *= (f == 0 ? textureLod(uMain0, uv, lod) : textureLod(uMain1, uv, lod)).rgb;
    }
    return col;
}

vec4 Glitter(int f, vec2 st, float fr, uint id) {
    vec4 tr = uPaintST[f];
    vec2 uv = st * 0.25 * tr.xy + tr.zw + Hash2(id);
    float lod = log2(max(fr * 0.25 * max(tr.x, tr.y), 1e-6)) + uPaintLod[f];
    return f == 0 ? textureLod(uPaint0, uv, lod) : textureLod(uPaint1, uv, lod);
}

vec3 Shade(Hit h, vec3 rd) {
    ivec2 at = DataAt(h.id);
    vec4 c = texelFetch(uData, at, 0);
    vec4 us = texelFetch(uData, at + ivec2(1, 0), 0);
    vec4 vs = texelFetch(uData, at + ivec2(2, 0), 0);
    vec3 n = normalize(cross(us.xyz, vs.xyz)) * us.w;
    bool front = dot(n, rd) < 0.0;
    int f = front ? 0 : 1;
    vec3 nf = front ? n : -n;
    vec3 hit = uEye + rd * h.lam;
    vec3 radial = (hit - c.xyz) * length(us.xyz);   // in the disc's plane, length = rho
    vec3 base = FaceColor(f, hit, h.lam);

    // A shallow dish: towards the rim the normal leans in, so each disc carries its own
    // gradient of light and turns it as it tilts.
    vec3 nd = normalize(nf - radial * 0.30);
    vec3 r = reflect(rd, nd);
    float diff = max(dot(nd, kKey), 0.0);
    float spec = max(dot(r, kKey), 0.0);
    float fill = max(dot(r, kFill), 0.0);
    vec3 col = base * (0.22 + 0.45 * diff);
    col += base * (0.85 * pow(spec, 5.0) + 0.30 * pow(fill, 3.0));
    col += vec3(1.0) * pow(spec, 48.0) * 0.85;

    // Glitter flakes, each a tiny mirror of its own tilt.
    vec4 g = Glitter(f, front ? h.st : vec2(-h.st.x, h.st.y), h.fr, h.id);
    vec3 gn = normalize(nd + (g.r - 0.5) * 1.4 * normalize(us.xyz) + (g.g - 0.5) * 1.4 * normalize(vs.xyz));
    float gs = max(dot(reflect(rd, gn), kKey), 0.0);
    col += mix(base, vec3(1.0), 0.6) * g.b * (1.8 * pow(gs, 12.0) + 0.08);

    // The rim: a thin darker bevel that catches the light on the side facing it.
    float rim = smoothstep(0.80, 1.0, h.rho);
    vec3 outward = radial / max(h.rho, 1e-4);
    col *= 1.0 - 0.45 * rim;
    col += vec3(0.55) * rim * pow(max(dot(normalize(outward + nf * 0.6), kKey), 0.0), 4.0);
    return col;
}

void main() {
    ivec2 tile = ivec2(gl_FragCoord.xy) / uTileSize;
    if (tile.x >= uTiles.x || tile.y >= uTiles.y) discard;
    uvec2 range = texelFetch(uRanges, tile, 0).xy;
    if (range.y == 0u) discard;
    vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 rd = normalize(farPoint.xyz / farPoint.w - uEye);

    Hit h1 = Hit(1e30, 0.0, 0u, vec2(0.0), 0.0, 0.0);
    Hit h2 = h1;
    for (uint k = 0u; k < range.y; ++k) {
        uint entry = range.x + k;
        uint id = texelFetch(uIndices, ivec2(int(entry & 4095u), int(entry >> 12u)), 0).r;
        ivec2 at = DataAt(id);
        vec4 c = texelFetch(uData, at, 0);
        vec4 us = texelFetch(uData, at + ivec2(1, 0), 0);
        vec4 vs = texelFetch(uData, at + ivec2(2, 0), 0);
        vec3 n = cross(us.xyz, vs.xyz);
        float nl = length(n);
        float dn = dot(rd, n);
        if (abs(dn) <= 1e-5 * nl) continue;   // seen edge on, or no disc at all
        float lam = dot(c.xyz - uEye, n) / dn;
        if (lam <= 0.0 || lam >= h2.lam) continue;
        vec3 p = uEye + rd * lam - c.xyz;
        vec2 st = vec2(dot(p, us.xyz), dot(p, vs.xyz));
        float rho = length(st);
        // A pixel's footprint in the disc's own units, stretched as the disc turns away.
        float fr = lam * uPixelAngle * length(us.xyz) / max(abs(dn) / nl, 0.25);
        if (rho >= 1.0 + 0.5 * fr) continue;
        Hit h = Hit(lam, clamp((1.0 - rho) / fr + 0.5, 0.0, 1.0), id, st, rho, fr);
        if (lam < h1.lam) { h2 = h1; h1 = h; } else { h2 = h; }
    }
    if (h1.cov <= 0.0) discard;

    vec3 rgb = Shade(h1, rd) * h1.cov;
    float a = h1.cov;
    if (a < 1.0 && h2.cov > 0.0) {
        rgb += Shade(h2, rd) * h2.cov * (1.0 - a);
        a += h2.cov * (1.0 - a);
    }
    fragColor = vec4(rgb, a);   // premultiplied
    vec4 clip = uViewProj * vec4(uEye + rd * h1.lam, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
)";

}  // namespace

// Needs a current GL context, and leaves the new program in use.
std::optional<SequinShader> SequinShader::Build() {
    auto program = GlProgram::Build("sequins", kVertex, kFragment);
    if (!program) return std::nullopt;
    SequinShader s;
    s.program = std::move(*program);
    // Refers to the program in its new place, since *program has been moved from.
    const GlProgram& p = s.program;
    // glUniform1i writes to the program in use, so this has to come before the sampler
    // assignments.
    p.Use();
    // The program keeps its sampler values, so setting them once is enough. Left alone, all
    // samplers would read unit 0, and GL refuses to draw when samplers of different types, such as
    // uData and uRanges, share a unit.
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
    // The colour, picture and glitter uniforms are arrays of two, front then back. The location is
    // that of element 0; one glUniform call with a count of 2 fills both.
    s.color = p.Uniform("uColor");
    s.mainMap = p.Uniform("uMainMap");
    s.paintST = p.Uniform("uPaintST");
    s.paintLod = p.Uniform("uPaintLod");
    // The locations belong to the GL program object, so they stay valid when the struct is moved
    // to the caller.
    return s;
}

}  // namespace engine::gl
