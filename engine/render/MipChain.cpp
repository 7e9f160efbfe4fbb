/*
 * Builds the levels below a picture by halving each one from the level before it, not from the
 * original. An 8 × 2 picture gives 4 × 1, 2 × 1 and 1 × 1; a 1 × 1 picture gives none.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

MipLevel MipChain::Half(const MipLevel& above) {
    MipLevel out;
    out.width = std::max(1, above.width / 2);
    out.height = std::max(1, above.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The pixels above this one that exist: two or one along each axis.
            const int x0 = 2 * x, y0 = 2 * y;
            // On an axis one pixel long both samples fall on the same pixel. It then counts twice,
            // so the sum always has four terms and dividing by 4 stays right.
            const int x1 = std::min(x0 + 1, above.width - 1), y1 = std::min(y0 + 1, above.height - 1);
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int px, int py) {
                    return static_cast<unsigned>(
                        above.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(above.width) +
                                    static_cast<std::size_t>(px)) * 4 + static_cast<std::size_t>(c)]);
                };
                const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest, 1020, gives
                // 255.
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    return out;
}

std::vector<MipLevel> MipChain::Below(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<MipLevel> levels;
    if (width <= 0 || height <= 0) return levels;
    MipLevel level{width, height, rgba};
    // Sides already at 1 stay there while the other keeps halving, so the loop ends at 1 × 1.
    while (level.width > 1 || level.height > 1) {
        level = Half(level);
        levels.push_back(level);
    }
    return levels;
}

}  // namespace engine
