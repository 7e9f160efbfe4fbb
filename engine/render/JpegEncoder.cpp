/*
 * Compresses a texture's RGBA pixels to JPEG bytes through TurboJPEG, with a handle made and
 * destroyed inside the call. Colour is stored at half resolution along both axes (4:2:0), so fine
 * coloured detail softens even at quality 100.
 */
#include "engine/render/JpegEncoder.h"

#include "engine/core/Log.h"

#include <turbojpeg.h>

#include <algorithm>

namespace engine {

std::optional<std::vector<std::uint8_t>> JpegEncoder::Encode(const Texture& texture, int quality) {
    if (texture.empty()) {
        Log::Warning("JPEG: cannot encode an empty picture");
        return std::nullopt;
    }
    tjhandle handle = tjInitCompress();
    if (!handle) {
        Log::Warningf("JPEG: cannot start the encoder: {}", tjGetErrorStr2(nullptr));
        return std::nullopt;
    }
    // Starting from null makes TurboJPEG allocate the output, which then has to be released with
    // tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The texture's rows run bottom first; TurboJPEG reads them that way with BOTTOMUP.
    const int rc = tjCompress2(handle, texture.pixels().data(), texture.width(), texture.width() * 4,
                               texture.height(), TJPF_RGBA, &jpeg, &size, TJSAMP_420,
                               std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP | TJFLAG_ACCURATEDCT);
    std::optional<std::vector<std::uint8_t>> out;
    if (rc != 0) {
        Log::Warningf("JPEG: cannot encode a {}x{} picture: {}", texture.width(), texture.height(),
                      tjGetErrorStr2(handle));
    } else {
        // Copied out, because the library's buffer is freed just below.
        out.emplace(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

}  // namespace engine
