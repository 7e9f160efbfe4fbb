#pragma once
// Which parts of the cached scene must be drawn again this frame, in cells of 16 × 16 pixels.
// A sequin that turns dirties the cells of its screen rectangle, which holds it in every
// orientation, so its old and its new image are both redrawn, with whatever overlaps them.
// The passes draw rectangles over the dirty cells only: a software rasteriser runs a fragment
// shader in full even for pixels it then discards, so clean pixels must not be rasterised.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class DirtyCells {
public:
    static constexpr int kCell = 16;

    // Every cell clean, for a frame of this size.
    void Reset(glm::ivec2 viewport);
    void MarkAll();
    // min x, min y, max x, max y in pixels; the part outside the frame is ignored.
    void MarkPixels(glm::vec4 rect);

    bool none() const { return marked_ == 0; }
    bool all() const { return marked_ == mask_.size(); }
    glm::ivec2 cells() const { return cells_; }
    // One byte per cell, row by row from the bottom: 255 dirty, 0 clean.
    const std::vector<std::uint8_t>& mask() const { return mask_; }
    // Rectangles in pixels (min x, min y, max x, max y, exclusive) that cover the dirty cells
    // exactly, clipped to the frame: runs along each row, merged with equal runs above.
    const std::vector<glm::ivec4>& Rectangles();

private:
    glm::ivec2 viewport_{0};
    glm::ivec2 cells_{0};
    std::vector<glm::ivec4> rects_, open_, runs_;
    std::vector<std::uint8_t> mask_;
    std::size_t marked_ = 0;
};

}  // namespace engine
