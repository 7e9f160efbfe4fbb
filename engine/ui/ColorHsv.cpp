/*
 * Converts colours both ways by splitting the hue circle into six sectors.
 */
#include "engine/ui/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 ColorHsv::ToRgb(float h, float s, float v) {
    // Wraps the hue: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    const float sector = h * 6;
    // Rounding can make the wrapped hue exactly 1; the remainder maps sector 6 to 0.
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

glm::vec3 ColorHsv::FromRgb(glm::vec3 c) {
    const float mx = std::max({c.x, c.y, c.z}), mn = std::min({c.x, c.y, c.z});
    const float d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == c.x) h = std::fmod((c.y - c.z) / d, 6.0f);
        else if (mx == c.y) h = (c.z - c.x) / d + 2;
        else h = (c.x - c.y) / d + 4;
        h /= 6;
        // (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps to 0.917.
        if (h < 0) h += 1;
    }
    return {h, mx > 0 ? d / mx : 0.0f, mx};
}

}  // namespace engine
