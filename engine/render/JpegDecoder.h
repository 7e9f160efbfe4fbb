#pragma once
// JPEG decoding into textures (TurboJPEG), for the thumbnails the app saved itself. Pictures
// larger than the limit on either side are refused before they are decoded.
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class JpegDecoder {
public:
    static constexpr int kMaxSide = 4096;

    static std::optional<Texture> Decode(std::span<const std::uint8_t> jpeg);
};

}  // namespace engine
