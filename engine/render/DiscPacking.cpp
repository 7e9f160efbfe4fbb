/*
 * Reduces a disc's world matrix to centre, radii and rotation, and packs those into four 32-bit
 * words. FrameOf comes first; BoxAround then turns the extent of the centres and the largest
 * radius into the steps that Pack rounds to. Pack and the reader must use the same FixedBox, since
 * the words hold only multiples of its steps.
 */
#include "engine/render/DiscPacking.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t Fixed(float v, float origin, float step) {
    // Clamped while still a float, because converting a negative or oversized float to unsigned is
    // undefined.
    const float q = std::round((v - origin) / step);
    return static_cast<std::uint32_t>(std::clamp(q, 0.0f, static_cast<float>(DiscPacking::kFixedMax)));
}

// Components of a unit quaternion other than the largest lie within ±1/√2.
std::uint32_t Ten(float v) {
    const float unit = std::clamp(v * 0.70710678f + 0.5f, 0.0f, 1.0f);  // v / (2 · (1/√2)) + 0.5
    return static_cast<std::uint32_t>(std::lround(unit * 1023.0f));
}

std::uint32_t SmallestThree(glm::quat q) {
    const float c[4] = {q.x, q.y, q.z, q.w};
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    // q and -q are the same rotation: keep the one whose left-out component is positive.
    const float sign = c[largest] < 0 ? -1.0f : 1.0f;
    // Index in the top two bits, then 10 bits each for the others in x, y, z, w order from bit 0.
    // The identity gives index 3 and three zeros, each stored as 512.
    std::uint32_t word = static_cast<std::uint32_t>(largest) << 30;
    int shift = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        word |= Ten(sign * c[i]) << shift;
        shift += 10;
    }
    return word;
}

}  // namespace

DiscFrame DiscPacking::FrameOf(const glm::mat4& m) {
    DiscFrame d;
    d.centre = glm::vec3(m[3]);
    const glm::vec3 u = glm::vec3(m[0]) * 0.5f, v = glm::vec3(m[2]) * 0.5f, up(m[1]);
    const glm::vec3 normal = glm::cross(u, v);
    const float ru = glm::length(u), rv = glm::length(v), area = glm::length(normal);
    // Negated so that NaN lengths leave here too. A collapsed disc keeps its centre, with zero
    // radii and no rotation.
    if (!(area > 1e-7f * ru * rv) || ru <= 0 || rv <= 0) return d;
    d.radiusU = ru;
    d.radiusV = rv;
    // The front faces local +Y, also under a mirroring parent (the surface's base scale).
    const glm::vec3 front = normal * ((glm::dot(normal, up) >= 0 ? 1.0f : -1.0f) / area);
    const glm::vec3 x = u / ru;
    const glm::vec3 z = glm::cross(x, front);
    d.rotation = glm::quat_cast(glm::mat3(x, front, z));
    return d;
}

FixedBox DiscPacking::BoxAround(glm::vec3 lo, glm::vec3 hi, float maxRadius) {
    FixedBox box;
    box.origin = lo;
    // The floor keeps the step above zero when all centres share a coordinate; Fixed divides by
    // it.
    box.step = glm::max(hi - lo, glm::vec3(1e-6f)) / static_cast<float>(kFixedMax);
    box.radiusStep = std::max(maxRadius, 1e-6f) / 65535.0f;
    return box;
}

glm::uvec4 DiscPacking::Pack(const DiscFrame& d, const FixedBox& box) {
    const std::uint32_t x = Fixed(d.centre.x, box.origin.x, box.step.x);
    const std::uint32_t y = Fixed(d.centre.y, box.origin.y, box.step.y);
    const std::uint32_t z = Fixed(d.centre.z, box.origin.z, box.step.z);
    const auto radius = [&box](float r) {
        return static_cast<std::uint32_t>(std::clamp(std::round(r / box.radiusStep), 0.0f, 65535.0f));
    };
    // Low 11 bits of y fill the first word above x; its high 10 sit below z in the second.
    return {x | (y & 0x7FFu) << 21, (y >> 11) | z << 10, radius(d.radiusU) | radius(d.radiusV) << 16,
            SmallestThree(glm::normalize(d.rotation))};
}

}  // namespace engine
