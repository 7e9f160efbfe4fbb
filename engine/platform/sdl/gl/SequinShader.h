#pragma once
// The program that draws a surface of sequins in one full-screen pass, and its uniforms.
// Per pixel it walks the sequins listed for its screen tile (SequinTiles), intersects the view
// ray with each disc exactly, keeps the two nearest hits for a smooth rim, and shades the face
// the ray meets: the front or back material's colour and picture (mapped across the whole
// surface in world space), a glitter layer moved by the "_PaintTex" offset, a shallow dish
// shape that gives every disc its gradient of light, and a glint when a disc tilts into the
// key light.
#include "engine/platform/sdl/gl/GlProgram.h"

#include <optional>

namespace engine::gl {

// Texture units used by the pass.
enum SequinUnit : int { kUnitData = 0, kUnitRanges, kUnitIndices, kUnitMain0, kUnitMain1, kUnitPaint0, kUnitPaint1 };

struct SequinShader {
    static std::optional<SequinShader> Build();

    GlProgram program;
    GLint tileSize = -1, tiles = -1, invViewProj = -1, viewProj = -1, eye = -1, viewport = -1, pixelAngle = -1;
    GLint surface = -1, color = -1, mainMap = -1, paintST = -1, paintLod = -1;
};

}  // namespace engine::gl
