#pragma once
// PNG files in and out of textures (libpng). Failures are logged and come back empty.
// Open reads only a file's header: the texture decodes the file when its pixels are first read.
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
    // Nothing, with a warning, for a file that is missing or does not start as a PNG file.
    static std::optional<Texture> Open(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> Encode(const Texture& texture);
    // Writes through a temporary file and a rename, so a failed write leaves no half file.
    static bool Save(const Texture& texture, const std::string& path);

private:
    static std::optional<std::vector<std::uint8_t>> DecodeRgba(std::span<const std::uint8_t> bytes, int& width,
                                                               int& height);
};

}  // namespace engine
