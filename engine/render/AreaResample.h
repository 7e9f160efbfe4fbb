#pragma once
// A picture made smaller to an exact size: every new pixel is the mean of the area of the
// picture that it covers, partial pixels at its edges counted by the share they cover. Colours
// are weighted by their alpha, so that transparent pixels (whose colour is meaningless) do not
// darken the edges of what is opaque. Drawn at its size, the result is as sharp as the size
// allows; drawing the large picture smaller would sample it sparsely instead.
#include <cstdint>
#include <vector>

namespace engine {

class AreaResample {
public:
    // rgba holds width × height pixels (rows in either order: the result keeps it). The size
    // asked for is at most the picture's on each axis; a larger one, or a picture of the wrong
    // size, gives nothing.
    static std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                            int toHeight);
};

}  // namespace engine
