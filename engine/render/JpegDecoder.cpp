#include "engine/render/JpegDecoder.h"

#include "engine/core/Log.h"

#include <turbojpeg.h>

#include <vector>

namespace engine {

std::optional<Texture> JpegDecoder::Decode(std::span<const std::uint8_t> jpeg) {
    if (jpeg.empty()) return std::nullopt;
    tjhandle handle = tjInitDecompress();
    if (!handle) {
        Log::Warningf("JPEG: cannot start the decoder: {}", tjGetErrorStr2(nullptr));
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::optional<Texture> out;
    if (tjDecompressHeader3(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        Log::Warningf("JPEG: not a picture: {}", tjGetErrorStr2(handle));
    } else if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Warningf("JPEG: a {}x{} picture is beyond the {} pixel limit", width, height, kMaxSide);
    } else {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        // Texture rows run bottom first.
        if (tjDecompress2(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgba.data(), width, width * 4,
                          height, TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_ACCURATEDCT) != 0)
            Log::Warningf("JPEG: cannot decode a {}x{} picture: {}", width, height, tjGetErrorStr2(handle));
        else
            out.emplace(width, height, std::move(rgba));
    }
    tjDestroy(handle);
    return out;
}

}  // namespace engine
