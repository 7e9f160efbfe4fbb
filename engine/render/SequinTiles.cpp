#include "engine/render/SequinTiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SequinTiles::PixelRect(const SequinBound& s, const glm::mat4& vp, glm::ivec2 viewport, glm::vec4& out) const {
    // The screen rectangle of the cube around the sphere holds the sphere's whole image.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? s.radius : -s.radius, (corner & 2) ? s.radius : -s.radius,
                               (corner & 4) ? s.radius : -s.radius);
        const glm::vec4 clip = vp * glm::vec4(s.center + offset, 1.0f);
        if (clip.w <= 1e-6f) {
            // Reaches behind the eye: no rectangle bounds it, so it may be anywhere.
            out = glm::vec4(0, 0, viewport.x, viewport.y);
            return true;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 px = (ndc * 0.5f + 0.5f) * glm::vec2(viewport);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // Half a pixel more on each side for the smoothed rim, which reaches that far.
    lo -= 0.5f;
    hi += 0.5f;
    if (hi.x < 0 || hi.y < 0 || lo.x >= static_cast<float>(viewport.x) || lo.y >= static_cast<float>(viewport.y))
        return false;
    out = glm::vec4(lo, hi);
    return true;
}

void SequinTiles::Build(std::span<const SequinBound> sequins, const glm::mat4& vp, glm::ivec2 viewport) {
    rects_.assign(sequins.size(), glm::vec4(0, 0, -1, -1));
    double sizeSum = 0;
    std::size_t visible = 0;
    covered_ = {viewport.x, viewport.y, -1, -1};
    for (std::size_t i = 0; i < sequins.size(); ++i) {
        glm::vec4 r;
        if (sequins[i].radius <= 0 || !PixelRect(sequins[i], vp, viewport, r)) continue;
        rects_[i] = r;
        sizeSum += 0.5 * ((r.z - r.x) + (r.w - r.y));
        ++visible;
    }
    // Tiles about half a sequin across keep each tile's list short (two to four sequins).
    const double average = visible ? sizeSum / static_cast<double>(visible) : kMaxTile;
    tileSize_ = std::clamp(static_cast<int>(std::lround(average * 0.15)), kMinTile, kMaxTile);
    tiles_ = {(viewport.x + tileSize_ - 1) / tileSize_, (viewport.y + tileSize_ - 1) / tileSize_};
    const std::size_t tileTotal = static_cast<std::size_t>(tiles_.x) * static_cast<std::size_t>(tiles_.y);
    ranges_.assign(tileTotal * 2, 0);

    // Counting sort: count per tile, prefix sums, then fill.
    tileRects_.assign(sequins.size(), glm::ivec4(0, 0, -1, -1));
    const float inv = 1.0f / static_cast<float>(tileSize_);
    for (std::size_t i = 0; i < sequins.size(); ++i) {
        const glm::vec4 r = rects_[i];
        if (r.z < r.x) continue;
        const glm::ivec4 t(std::max(0, static_cast<int>(std::floor(r.x * inv))),
                           std::max(0, static_cast<int>(std::floor(r.y * inv))),
                           std::min(tiles_.x - 1, static_cast<int>(std::floor(r.z * inv))),
                           std::min(tiles_.y - 1, static_cast<int>(std::floor(r.w * inv))));
        tileRects_[i] = t;
        for (int ty = t.y; ty <= t.w; ++ty)
            for (int tx = t.x; tx <= t.z; ++tx) ++ranges_[(static_cast<std::size_t>(ty) * tiles_.x + tx) * 2 + 1];
        covered_ = {std::min(covered_.x, t.x * tileSize_), std::min(covered_.y, t.y * tileSize_),
                    std::max(covered_.z, std::min(viewport.x, (t.z + 1) * tileSize_) - 1),
                    std::max(covered_.w, std::min(viewport.y, (t.w + 1) * tileSize_) - 1)};
    }
    std::uint32_t total = 0;
    for (std::size_t t = 0; t < tileTotal; ++t) {
        ranges_[t * 2] = total;
        total += ranges_[t * 2 + 1];
        ranges_[t * 2 + 1] = 0;  // refilled below as the fill cursor
    }
    indices_.resize(total);
    for (std::size_t i = 0; i < sequins.size(); ++i) {
        const glm::ivec4 t = tileRects_[i];
        for (int ty = t.y; ty <= t.w; ++ty)
            for (int tx = t.x; tx <= t.z; ++tx) {
                std::uint32_t* range = &ranges_[(static_cast<std::size_t>(ty) * tiles_.x + tx) * 2];
                indices_[range[0] + range[1]++] = static_cast<std::uint32_t>(i);
            }
    }
}

}  // namespace engine
