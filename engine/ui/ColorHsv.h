#pragma once
// Conversions between RGB and hue / saturation / value, all in 0…1.
#include <glm/vec3.hpp>

namespace engine {

class ColorHsv {
public:
    static glm::vec3 ToRgb(float h, float s, float v);
    static glm::vec3 FromRgb(glm::vec3 rgb);  // (h, s, v); hue 0 for greys
};

}  // namespace engine
