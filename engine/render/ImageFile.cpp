/*
 * Reads a whole file into memory, and replaces a file without ever leaving a half-written one
 * under its name. Failures are logged here, so callers only test the result.
 */
#include "engine/render/ImageFile.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

std::optional<std::vector<std::uint8_t>> ImageFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warningf("Image: cannot open \"{}\"", path);
        return std::nullopt;
    }
    // An empty file gives an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Warningf("Image: cannot read \"{}\"", path);
        return std::nullopt;
    }
    return bytes;
}

bool ImageFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Warningf("Image: cannot create \"{}\"", temp);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may only reach the disk now and a full
        // disk would show up here.
        out.close();
        if (!out) {
            Log::Warningf("Image: cannot write \"{}\"", temp);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Only a completely written file gets this far; until the rename succeeds, the old target
    // stays untouched.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Warningf("Image: cannot move \"{}\" to \"{}\": {}", temp, path, ec.message());
        // Overwrites ec, so the message has to be logged before this.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
