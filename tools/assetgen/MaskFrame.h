#pragma once
// The picture of a cut-out mask as SVG: the shape (drawn in a square of its own) in white on
// black, in a frame of the proportions of the surface it cuts, so that the shape keeps its
// proportions on the sequin grid. The shape is centred and spans most of the frame's width.
#include <string>

#include "tools/assetgen/SvgFragment.h"

class MaskFrame {
public:
    // The side of the shape's own square, as a share of the frame's width. The shapes leave a
    // small margin inside their square, so they span 84 to 97 % of the width and stay clear of
    // the edges (the sequins beyond the picture read its black edge).
    static constexpr double ShapeScale = 1.0;

    static std::string Compose(const SvgFragment& shape, int width, int height);
};
