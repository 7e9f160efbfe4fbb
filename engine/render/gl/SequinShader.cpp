/*
 * Holds the GLSL source of the sequin pass and turns it into programs on demand, one for each set
 * of variant bits that is asked for. A request goes through the cache, which on a miss turns the
 * bits into #define lines, builds the program from them, ties its samplers to fixed texture units
 * and looks up its uniform locations. The shader source, the defines and the names looked up are
 * matched by text alone, so a rename has to be made in each of them. Building calls GL, so the
 * first request for a variant needs a current context.
 */
#include "engine/render/gl/SequinShader.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlSceneTarget.h"

#include <string>

namespace engine::gl {
namespace {


// main() keeps two hits in order of distance: a nearer one pushes h1 down into h2, one between
// them replaces h2, and anything beyond h2 is skipped. Coverage then composes front to back. With
// h1.cov 0.75, h2.cov 0.5 and no cloth, outUnder's alpha is 0.75 + 0.25 * 0.5 = 0.875, and its
// colour is already weighted by the 0.25 that h1 leaves open. outSurface.x packs the reflected ray
// in bits 0-22, flake strength in 23-25, the rim flag in 26 and the still light in 27-31;
// outSurface.y holds the normal in bits 0-14 and the flake's ray from bit 15.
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
uniform vec2 uPaint0Scale, uPaint1Scale;   // glitter scale per face
uniform vec2 uPaintLevel;            // glitter mip level per face
uniform vec3 uFabric;        // the textile's colour
uniform vec2 uTextile;       // the textile's plane (y) and its threads per world unit
layout(location = 0) out vec4 outUnder;
layout(location = 1) out vec4 outAlbedo;
layout(location = 2) out uvec2 outSurface;

const float kThickness = 0.06;   // half a disc's thickness, in radii
const vec3 kFill = vec3(0.5812, 0.7397, -0.3698);   // the room's light, which does not move
const float kClothReach = 1.2;   // how far around each centre the textile shows, in radii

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

// The flake under a point of a face: its tilt (r, g) and how much of it is there (b). The
// pattern is fixed on the sequin; the light pass decides which flakes flash. Fetched from the
// nearest texel of the level for the pixel's size: flakes are specks, and a filtered lookup
// would cost the software rasteriser more to compile than all the rest of the pass.
vec3 Flake(bool front, vec2 st, uint seed) {
    vec2 uv = st * 0.25 * (front ? uPaint0Scale : uPaint1Scale) + Hash2(seed);
    int level = int(front ? uPaintLevel.x : uPaintLevel.y);
#ifdef BACK_GLITTER
    ivec2 size = front ? textureSize(uPaint0, level) : textureSize(uPaint1, level);
    ivec2 texel = ivec2(floor(fract(uv) * vec2(size)));
    return front ? texelFetch(uPaint0, texel, level).rgb : texelFetch(uPaint1, texel, level).rgb;
#else
    ivec2 size = textureSize(uPaint0, level);
    return texelFetch(uPaint0, ivec2(floor(fract(uv) * vec2(size))), level).rgb;
#endif
}

// Where the view ray meets a disc of some thickness: through a face, or on the rim when the
// disc is seen nearly edge on.
struct Hit {
    float lam;   // along the ray
    float cov;   // of the pixel
    bool front;  // the face (or the side of the rim) seen
    bool rim;
    vec2 q;      // in the disc's plane, in radii
};

Hit Intersect(vec3 rd, vec3 c, vec2 r, vec3 ax, vec3 ay, vec3 az) {
    vec3 o = uEye - c;
    vec3 ol = vec3(dot(o, ax), dot(o, ay), dot(o, az));
    vec3 dl = vec3(dot(rd, ax), dot(rd, ay), dot(rd, az));
    float rmin = min(r.x, r.y);
    // Never thinner than a pixel: a sequin on edge shows as a line of light, not a gap.
    float h = max(kThickness * rmin, 0.6 * length(o) * uPixelAngle);
    // The stretch of the ray inside the disc's slab.
    float t0 = 1e30, t1 = 1e30;
    if (abs(dl.y) > 1e-6) {
        float a = (-h - ol.y) / dl.y, b = (h - ol.y) / dl.y;
        t0 = min(a, b);
        t1 = max(a, b);
    } else if (abs(ol.y) <= h) {
        t0 = 0.0;
    }
    vec2 q0 = ol.xz / r, qd = dl.xz / r;
    float qq = dot(qd, qd);
    vec2 qFace = q0 + qd * t0;
    float tNear = qq > 1e-12 ? clamp(-dot(q0, qd) / qq, t0, t1) : t0;
    vec2 qNear = q0 + qd * tNear;
    Hit hit;
    hit.rim = dot(qFace, qFace) > 1.0;
    hit.lam = hit.rim ? tNear : t0;
    hit.q = hit.rim ? qNear : qFace;
    hit.front = ol.y > 0.0;
    // A pixel's footprint in the disc's own units, stretched across a face as it turns away;
    // the rim is seen across its thickness.
    float fr = hit.lam * uPixelAngle / (rmin * (hit.rim ? 1.0 : max(abs(dl.y), 0.25)));
    hit.cov = (r.x > 0.0 && hit.lam > 0.0 && t0 < 1e29) ? clamp((1.0 - length(hit.q)) / fr + 0.5, 0.0, 1.0) : 0.0;
    return hit;
}

float SignNotZero(float v) { return v < 0.0 ? -1.0 : 1.0; }

// A unit vector as its x and z in `bits` bits each and the sign of its y: the vectors stored
// point up from the surface, and the light pass finds y again.
uint EncodeHemisphere(vec3 v, uint bits) {
    float most = float((1u << bits) - 1u);
    uvec2 e = uvec2(round(clamp(v.xz * 0.5 + 0.5, 0.0, 1.0) * most));
    return e.x | (e.y << bits) | (v.y < 0.0 ? 1u << (2u * bits) : 0u);
}

// The textile between and under the sequins: a plain weave, in the shade of the discs around.
vec3 Textile(vec3 p, float nearest, float pixel) {
    vec2 w = p.xz * uTextile.y;
    vec2 f = fract(w) - 0.5;
    bool across = mod(floor(w.x) + floor(w.y), 2.0) < 1.0;
    float d = across ? f.y : f.x;
    // Threads finer than a few pixels blur into their mean.
    float detail = clamp(1.0 / (pixel * uTextile.y) * 0.25 - 0.5, 0.0, 1.0);
    float thread = mix(0.83, 0.7 + 0.3 * (1.0 - 4.0 * d * d), detail);
    float shade = smoothstep(0.6, kClothReach, nearest);
    return uFabric * thread * (0.75 + 0.25 * shade);
}

void main() {
    ivec2 tile = ivec2(gl_FragCoord.xy) / uTileSize;
    if (tile.x >= uTiles.x || tile.y >= uTiles.y) discard;
    uvec2 range = texelFetch(uRanges, tile, 0).xy;
    if (range.y == 0u) discard;
    vec2 ndc = gl_FragCoord.xy / uViewport * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vec3 rd = normalize(farPoint.xyz / farPoint.w - uEye);
    float tCloth = rd.y < 0.0 ? (uTextile.x - uEye.y) / rd.y : -1.0;
    vec3 cloth = uEye + rd * max(tCloth, 0.0);

    // The nearest hit, the one behind it as far as the smoothed rim needs, and the nearest
    // centre on the textile.
    Hit h1, h2;
    h1.lam = 1e30; h1.cov = 0.0; h1.front = true;
    h2.lam = 1e30; h2.cov = 0.0; h2.front = true;
    uvec4 d1 = uvec4(0u);
    float nearest = 1e30, nearestRadius = 1.0;
    for (uint k = 0u; k < range.y; ++k) {
        uint entry = range.x + k;
        uint id = texelFetch(uIndices, ivec2(int(entry & 4095u), int(entry >> 12u)), 0).r;
        uvec4 d = texelFetch(uData, ivec2(int(id & 4095u), int(id >> 12u)), 0);
        vec3 c = DiscCentre(d);
        vec2 r = DiscRadii(d);
        if (r.x <= 0.0) continue;
        float toCloth = length(cloth - c) / r.x;
        if (toCloth < nearest) { nearest = toCloth; nearestRadius = r.x; }
        vec3 ax, ay, az;
        DiscAxes(d.w, ax, ay, az);
        Hit h = Intersect(rd, c, r, ax, ay, az);
        if (h.cov <= 0.0 || h.lam >= h2.lam) continue;
        if (h.lam < h1.lam) {
            h2 = h1;
            h1 = h;
            d1 = d;
        } else {
            h2 = h;
        }
    }
    float pixel = max(tCloth, 0.0) * uPixelAngle;
    float clothCov = tCloth > 0.0 ? clamp((kClothReach - nearest) * nearestRadius / pixel + 0.5, 0.0, 1.0) : 0.0;
    if (h1.cov <= 0.0 && clothCov <= 0.0) discard;

    // Beneath the nearest disc: the disc behind (only a sliver shows: its flat colour in the
    // rim's shade will do) over the textile.
    vec3 under = (h2.front ? uColor0.rgb : uColor1.rgb) * (0.3 * h2.cov);
    float underCov = h2.cov + (1.0 - h2.cov) * clothCov;
    under += Textile(cloth, nearest, pixel) * ((1.0 - h2.cov) * clothCov);
    outUnder = vec4(under * (1.0 - h1.cov), h1.cov + (1.0 - h1.cov) * underCov);
    outAlbedo = vec4(0.0);
    outSurface = uvec2(0u);
    float depth = tCloth;
    if (h1.cov > 0.0) {
        vec3 c = DiscCentre(d1);
        vec3 ax, ay, az;
        DiscAxes(d1.w, ax, ay, az);
        vec3 hit = uEye + rd * h1.lam;
        vec3 nf = h1.front ? ay : -ay;
        float rho = length(h1.q);
        vec3 radial = h1.q.x * ax + h1.q.y * az;   // in the disc's plane, length = rho
        vec3 base = FaceColor(h1.front, hit);
        vec3 n;
        float still;   // the light that does not move: the room's ambient and fill
        vec3 g = vec3(0.5, 0.5, 0.0);
        if (h1.rim) {
            n = normalize(radial);
            base = mix(base, vec3(1.0), 0.2);
            still = 0.45;
        } else {
            // Nearly flat, like a stamped sequin: towards the rim the normal leans in a little,
            // which gives each disc a soft gradient that turns as it tilts; every sequin sits a
            // little askew on its thread, so neighbours catch the light one by one.
            vec2 askew = Hash2(d1.x * 7u ^ d1.y) - 0.5;
            n = normalize(nf - radial * 0.18 + (askew.x * ax + askew.y * az) * 0.3);
#ifndef SMALL_DISCS
            // The rolled edge: darker just inside, its normal turning outwards.
            float edge = smoothstep(0.86, 1.0, rho);
            base *= 1.0 - 0.3 * edge;
            n = normalize(mix(n, normalize(radial + nf * (0.5 * rho)), edge));
            g = clamp(Flake(h1.front, h1.front ? h1.q : vec2(-h1.q.x, h1.q.y), d1.x ^ d1.y), 0.0, 1.0);
#endif
            float fill = max(dot(reflect(rd, n), kFill), 0.0);
            still = 0.2 + 0.25 * fill * fill;
        }
        // What the light pass needs to light the pixel for any key light: the normal for the
        // diffuse part, the reflected view ray for the sheen and glint, the flake's own.
        vec3 flake = reflect(rd, normalize(n + (g.r - 0.5) * 1.6 * ax + (g.g - 0.5) * 1.6 * az));
        uint strength = uint(round(g.b * 7.0));
        outAlbedo = vec4(base, h1.cov);
        outSurface = uvec2(EncodeHemisphere(reflect(rd, n), 11u) | (strength << 23u) | (h1.rim ? 1u << 26u : 0u) |
                               (uint(round(clamp(still / 0.64, 0.0, 1.0) * 31.0)) << 27u),
                           EncodeHemisphere(n, 7u) | (EncodeHemisphere(flake, 6u) << 15u));
        depth = h1.lam;
    }
    vec4 clip = uViewProj * vec4(uEye + rd * depth, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
}
)";

// Each set bit adds one line, so variant 5 (1 + 4) yields FRONT_PICTURE and BACK_GLITTER, and
// variant 0 yields an empty string. The shader tests only whether a name is defined; the value 1
// is never read.
std::string Defines(unsigned variant) {
    std::string d;
    // Without a picture define, a face is its plain uColor and its uMain texture is never sampled;
    // the uv across the surface is computed only if at least one face has a picture.
    if (variant & kFrontPicture) d += "#define FRONT_PICTURE 1\n";
    if (variant & kBackPicture) d += "#define BACK_PICTURE 1\n";
    // When this is absent, both faces fetch flakes from uPaint0, but the back still uses its own
    // uPaint1Scale and the y of uPaintLevel, so those uniforms matter in either case.
    if (variant & kBackGlitter) d += "#define BACK_GLITTER 1\n";
    // Removes the rolled edge and the call to Flake, so no glitter texture is read whatever the
    // glitter bit says. g then stays at (0.5, 0.5, 0): strength packs as 0 and the flake's ray
    // equals the disc's own reflection.
    if (variant & kSmallDiscs) d += "#define SMALL_DISCS 1\n";
    return d;
}

}  // namespace

// Returns nullopt when the program cannot be built, so a caller that gets a value has a usable
// program with its samplers already assigned. The locations belong to that program and stay valid
// when the struct is moved along with it.
std::optional<SequinShader> SequinShader::Build(unsigned variant) {
    auto program = GlProgram::Build("sequins", kCellsVertex, kFragment, Defines(variant));
    if (!program) return std::nullopt;
    SequinShader s;
    // The program moves into the result first, and p below refers to it there, since the local
    // optional is left moved-from.
    s.program = std::move(*program);
    const GlProgram& p = s.program;
    // glUniform calls write to the program in use, so this has to come before the sampler
    // assignments. The program is still the current one when Build returns.
    p.Use();
    // Sampler units are part of a program's state, so setting them once here is enough and a draw
    // only has to bind textures to these units. A uniform that a variant leaves out has location
    // -1 in GL, which glUniform ignores, so no line needs a test for the variant.
    glUniform1i(p.Uniform("uData"), kUnitData);
    glUniform1i(p.Uniform("uRanges"), kUnitRanges);
    // List entries and sequin ids are both split into a column (low 12 bits) and a row (the rest):
    // entry 5000 is read at column 904, row 1. The textures behind uIndices and uData must
    // therefore be filled in rows of 4096.
    glUniform1i(p.Uniform("uIndices"), kUnitIndices);
    glUniform1i(p.Uniform("uMain0"), kUnitMain0);
    glUniform1i(p.Uniform("uMain1"), kUnitMain1);
    glUniform1i(p.Uniform("uPaint0"), kUnitPaint0);
    glUniform1i(p.Uniform("uPaint1"), kUnitPaint1);
    // Pixels map to tiles by integer division: with a tile size of 16, pixel (40, 20) reads tile
    // (2, 1). Pixels past uTiles, or in a tile whose count is 0, are discarded before any disc is
    // looked at.
    s.tileSize = p.Uniform("uTileSize");
    s.tiles = p.Uniform("uTiles");
    // Turns the pixel's point on the far plane back into world space, which gives the view ray
    // from uEye. uViewProj later projects the hit for gl_FragDepth, so the two matrices and the
    // eye must describe the same camera, or the depth written will not fit the rest of the scene.
    s.invViewProj = p.Uniform("uInvViewProj");
    s.viewProj = p.Uniform("uViewProj");
    s.eye = p.Uniform("uEye");
    s.viewport = p.Uniform("uViewport");
    // Multiplied by a distance, this gives a pixel's width there: 0.001 at distance 5 is 0.005. A
    // disc of radius 0.1 seen face on then fades over 0.05 radii, from full coverage at 0.975 to
    // half at 1.0 and none at 1.025.
    s.pixelAngle = p.Uniform("uPixelAngle");
    // The last two components are reciprocals, so the shader multiplies where it would divide;
    // width and depth must not be zero when they are computed.
    s.surface = p.Uniform("uSurface");
    // A centre is three 21-bit steps from this origin: x in bits 0-20 of the first word, y in its
    // top 11 bits and the next word's low 10, z in bits 10-30 of that word. Origin and step must
    // be the ones the texels were packed with.
    s.boxOrigin = p.Uniform("uBoxOrigin");
    s.boxStep = p.Uniform("uBoxStep");
    // The third word holds the disc's two in-plane radii, x in the low 16 bits and z in the high
    // 16, each counted in this unit. A first radius of 0 marks a sequin that the loop skips.
    s.radiusStep = p.Uniform("uRadiusStep");
    s.color0 = p.Uniform("uColor0");
    s.color1 = p.Uniform("uColor1");
    // The scale works around the surface's middle: uv runs from -0.5 to 0.5, is multiplied by xy
    // and shifted back by 0.5, so the picture stays centred at any scale.
    s.main0Map = p.Uniform("uMain0Map");
    s.main1Map = p.Uniform("uMain1Map");
    // A point on the disc runs from -1 to 1 and is multiplied by 0.25, so at scale 1 a sequin
    // spans half the glitter texture. A hash of its packed centre shifts that window, so
    // neighbours do not repeat the same flakes.
    s.paint0Scale = p.Uniform("uPaint0Scale");
    s.paint1Scale = p.Uniform("uPaint1Scale");
    s.fabric = p.Uniform("uFabric");
    // The cloth is hit only by rays that point downwards. Its weave is drawn in full from 6 pixels
    // per thread, at half strength at 4, and as a flat shade from 2 down.
    s.textile = p.Uniform("uTextile");
    // Truncated to an integer, so 1.9 reads level 1. It must name a level the texture has, because
    // texelFetch outside the existing levels is undefined.
    s.paintLevel = p.Uniform("uPaintLevel");
    return s;
}

// Returns nullptr for a variant out of range or one that failed before; the range test comes first
// because it guards the array lookups. The cache owns the shader, so the pointer is good only
// while the cache lives.
const SequinShader* SequinShaders::Get(unsigned variant) {
    if (variant >= kVariantCount || failed_[variant]) return nullptr;
    // Compiling happens inside this call, so the first draw with a new variant bears its cost and
    // later ones only read the pointer.
    if (!built_[variant]) {
        auto shader = SequinShader::Build(variant);
        if (!shader) {
            // Remembering the failure keeps a broken variant from being compiled and logged again
            // on every draw.
            failed_[variant] = true;
            Log::Errorf("GL: sequin shader variant {} is unusable; those sequins are not drawn", variant);
            return nullptr;
        }
        built_[variant] = std::make_unique<SequinShader>(std::move(*shader));
    }
    return built_[variant].get();
}

}  // namespace engine::gl
