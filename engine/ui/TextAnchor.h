#pragma once
// Where content sits inside a rectangle: three rows times three columns, read row by row from
// the upper left.
#include <glm/vec2.hpp>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions of the free space: x from the left (0, 0.5, 1), y from the top.
inline glm::vec2 AlignmentFromTopLeft(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
