#pragma once
// The smaller levels of a picture's mip chain, each half the one above (rounded down, at least
// one pixel), every pixel the mean of the 2 × 2 (or fewer, at an odd edge) pixels above it.
// Made on the CPU: a software rasteriser generates mipmaps through its blitter, whose first use
// compiles shaders, which costs far more than averaging a small texture here.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width × height pixels, rows in the picture's order
};

class MipChain {
public:
    // Every level below the picture itself, down to 1 × 1.
    static std::vector<MipLevel> Below(const std::vector<std::uint8_t>& rgba, int width, int height);
    static MipLevel Half(const MipLevel& level);
};

}  // namespace engine
