#pragma once
// The glitter layer that the sequin faces slide with the device's tilt: soft grey clouds with
// sparse bright sparkles. Every feature wraps around the edges, so the picture tiles without a
// seam; the same seed always gives the same picture.
#include <cstdint>

#include "tools/assetgen/PngImage.h"

class PaintTexture {
public:
    static PngImage Generate(int size, std::uint32_t seed);
};
