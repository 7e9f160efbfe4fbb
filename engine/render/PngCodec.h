#pragma once
// PNG files in and out of textures (libpng). Failures are logged and come back empty.
#include "engine/render/Texture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngCodec {
public:
    static std::optional<Texture> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<Texture> Load(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> Encode(const Texture& texture);
    // Writes through a temporary file and a rename, so a failed write leaves no half file.
    static bool Save(const Texture& texture, const std::string& path);
};

}  // namespace engine
