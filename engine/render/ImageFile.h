#pragma once
// Whole-file reads and atomic writes for picture files.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageFile {
public:
    static std::optional<std::vector<std::uint8_t>> Read(const std::string& path);
    // Writes to a temporary file beside the target, then renames it over the target.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace engine
