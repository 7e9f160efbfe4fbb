#pragma once
// JPEG encoding of textures (TurboJPEG), for thumbnails. Alpha is dropped.
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class JpegEncoder {
public:
    // quality 1…100 (values outside are clamped).
    static std::optional<std::vector<std::uint8_t>> Encode(const Texture& texture, int quality);
};

}  // namespace engine
