#pragma once
// Screen tiles for drawing a surface of sequins in one full-screen pass: every tile lists the
// sequins whose bounding sphere may cover one of its pixels, so a pixel tests only those, and
// exactly. The lists depend on the sequins' centres and sizes and on the camera, not on how the
// sequins are turned (a disc turning about its centre stays inside its sphere), so they are
// rebuilt only when the layout or the view changes.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct SequinBound {
    glm::vec3 center{0};
    float radius = 0;
};

class SequinTiles {
public:
    void Build(std::span<const SequinBound> sequins, const glm::mat4& viewProjection, glm::ivec2 viewport);

    int tileSize() const { return tileSize_; }
    glm::ivec2 tileCount() const { return tiles_; }
    // Per tile, row by row from the bottom: first index into indices(), then the count.
    const std::vector<std::uint32_t>& ranges() const { return ranges_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // The pixels sequin i may cover in any orientation: min x, min y, max x, max y (empty when
    // max < min, as for sequins off screen).
    glm::vec4 rect(std::size_t i) const { return rects_[i]; }
    // The pixels any sequin may cover: min x, min y, max x, max y (empty when max < min).
    glm::ivec4 coveredPixels() const { return covered_; }

private:
    static constexpr int kMinTile = 2;
    static constexpr int kMaxTile = 64;
    bool PixelRect(const SequinBound& s, const glm::mat4& vp, glm::ivec2 viewport, glm::vec4& out) const;

    int tileSize_ = 16;
    glm::ivec2 tiles_{0};
    std::vector<glm::vec4> rects_;  // per sequin, in pixels; empty ones are off screen
    std::vector<glm::ivec4> tileRects_;
    std::vector<std::uint32_t> ranges_;
    std::vector<std::uint32_t> indices_;
    glm::ivec4 covered_{0, 0, -1, -1};
};

}  // namespace engine
