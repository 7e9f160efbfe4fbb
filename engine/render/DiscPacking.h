#pragma once
// One disc as the sequin pass reads it, in one 128-bit texel: the centre in 21-bit fixed point
// within the surface's box, the two radii in 16-bit fixed point up to the surface's largest,
// and the orientation as a quaternion in the "smallest three" form (three 10-bit components
// and the index of the one left out). Only integer operations of GLSL 3.00 / 3.30 decode it.
// A disc is the unit-diameter circle of the local X–Z plane, front towards local +Y; its world
// axes are made orthogonal, which they are unless a rotated parent is scaled unevenly.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

struct DiscFrame {
    glm::vec3 centre{0};
    float radiusU = 0, radiusV = 0;  // along the disc's own X and Z; 0 when squashed to nothing
    glm::quat rotation{1, 0, 0, 0};  // local X, Y (the front's normal), Z to world
};

struct FixedBox {
    glm::vec3 origin{0};
    glm::vec3 step{1};  // world size of one fixed-point unit per axis
    float radiusStep = 1;  // world size of one unit of the radii
};

class DiscPacking {
public:
    static constexpr std::uint32_t kFixedMax = (1u << 21) - 1;

    static DiscFrame FrameOf(const glm::mat4& world);
    // The box that holds the centres, and radii up to maxRadius, at full fixed-point precision.
    static FixedBox BoxAround(glm::vec3 lo, glm::vec3 hi, float maxRadius);
    static glm::uvec4 Pack(const DiscFrame& disc, const FixedBox& box);
};

}  // namespace engine
