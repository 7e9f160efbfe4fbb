#pragma once
// The program that draws a surface of sequins in one full-screen pass, and its uniforms.
// Per pixel it walks the sequins listed for its screen tile (SequinTiles), intersects the view
// ray with each disc exactly (a disc has a little thickness, so one seen on edge shows its rim),
// keeps the nearest hit (and the one behind it, for a smooth rim) and writes into the scene
// target's layers what the light pass needs (GlSceneTarget): the face's colour and picture
// (mapped across the whole surface in world space), a shading normal (a shallow dish with a
// rolled edge, every sequin a little askew), the glitter flake under the pixel, and beneath the
// sequin the textile they are sewn on (the back colour darkened, or a neutral cloth when both
// faces are pictures), which shows between them and where they stand on edge.
//
// A software rasteriser runs every branch of a shader, so what a surface does not use is left
// out at compile time: one variant per combination of pictures and glitter textures.
#include "engine/render/gl/GlProgram.h"

#include <array>
#include <memory>
#include <optional>

namespace engine::gl {

// Texture units used by the pass.
enum SequinUnit : int { kUnitData = 0, kUnitRanges, kUnitIndices, kUnitMain0, kUnitMain1, kUnitPaint0, kUnitPaint1 };

enum SequinVariant : unsigned {
    kFrontPicture = 1u << 0,
    kBackPicture = 1u << 1,
    kBackGlitter = 1u << 2,  // the back's glitter texture differs from the front's
    kSmallDiscs = 1u << 3,   // a few pixels across: no flakes or rolled edge to see
    kVariantCount = 1u << 4,
};

struct SequinShader {
    static std::optional<SequinShader> Build(unsigned variant);

    GlProgram program;
    GLint tileSize = -1, tiles = -1, invViewProj = -1, viewProj = -1, eye = -1, viewport = -1, pixelAngle = -1;
    GLint boxOrigin = -1, boxStep = -1, radiusStep = -1;
    GLint surface = -1, color0 = -1, color1 = -1, main0Map = -1, main1Map = -1;
    GLint paint0Scale = -1, paint1Scale = -1, paintLevel = -1, fabric = -1, textile = -1;
};

// The variants, compiled when first asked for.
class SequinShaders {
public:
    const SequinShader* Get(unsigned variant);

private:
    std::array<std::unique_ptr<SequinShader>, kVariantCount> built_;
    std::array<bool, kVariantCount> failed_{};
};

}  // namespace engine::gl
