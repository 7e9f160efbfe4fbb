#pragma once
// JPEG decoding into textures (TurboJPEG), for the thumbnails the app saved itself and for
// pictures from outside. Pictures larger than the limit on either side are refused before they
// are decoded.
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace engine {

class JpegDecoder {
public:
    static constexpr int kMaxSide = 4096;

    static std::optional<Texture> Decode(std::span<const std::uint8_t> jpeg);
    // Width and height from the header alone; nothing for what is not a JPEG stream.
    static std::optional<std::pair<int, int>> Size(std::span<const std::uint8_t> jpeg);
    // Decoded at the smallest of the decoder's own scales (1/8 … 1) whose longer side is still
    // at least `longerSide`, so a large photo never takes its full size in memory; pictures over
    // `maxSide` on either side are refused.
    static std::optional<Texture> DecodeReduced(std::span<const std::uint8_t> jpeg, int longerSide, int maxSide);
};

}  // namespace engine
