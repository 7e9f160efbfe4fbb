/*
 * Decodes JPEG bytes to RGBA textures through TurboJPEG. The header is read first, its size is
 * checked against the limit, and only then is a pixel buffer allocated for the reduced size. Each
 * call makes and destroys its own decoder handle, so calls share no state.
 */
#include "engine/render/JpegDecoder.h"

#include "engine/core/Log.h"

#include <turbojpeg.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The smallest scale of the decoder that keeps the longer side at `longerSide` or more.
tjscalingfactor ReducedScale(int width, int height, int longerSide) {
    // Tries every scale up to 1 and keeps the smallest that is still large enough. For 4000 × 3000
    // and longerSide 900 that is 1/4 (1000), since 1/8 would give only 500.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // Full size is the fallback: it stays when the picture is already smaller than longerSide, or
    // when the library returns no list.
    tjscalingfactor best{1, 1};
    const int longer = std::max(width, height);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;
        const int scaled = TJSCALED(longer, f);
        if (scaled >= longerSide && scaled < TJSCALED(longer, best)) best = f;
    }
    return best;
}

}  // namespace

std::optional<Texture> JpegDecoder::Decode(std::span<const std::uint8_t> jpeg) {
    // With both limits equal, a picture that is accepted has no smaller scale that still reaches
    // kMaxSide, so it decodes at full size.
    return DecodeReduced(jpeg, kMaxSide, kMaxSide);
}

std::optional<std::pair<int, int>> JpegDecoder::Size(std::span<const std::uint8_t> jpeg) {
    if (jpeg.empty()) return std::nullopt;
    tjhandle handle = tjInitDecompress();
    if (!handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const bool read = tjDecompressHeader3(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                                          &height, &subsampling, &colorspace) == 0;
    tjDestroy(handle);
    if (!read || width <= 0 || height <= 0) return std::nullopt;
    return std::pair{width, height};
}

std::optional<Texture> JpegDecoder::DecodeReduced(std::span<const std::uint8_t> jpeg, int longerSide, int maxSide) {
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
    } else if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        Log::Warningf("JPEG: a {}x{} picture is beyond the {} pixel limit", width, height, maxSide);
    } else {
        const tjscalingfactor scale = ReducedScale(width, height, longerSide);
        // TJSCALED rounds up as the decoder does, so the buffer matches what it writes.
        const int w = TJSCALED(width, scale), h = TJSCALED(height, scale);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // Texture rows run bottom first.
        if (tjDecompress2(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgba.data(), w, w * 4, h,
                          TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_ACCURATEDCT) != 0)
            Log::Warningf("JPEG: cannot decode a {}x{} picture: {}", width, height, tjGetErrorStr2(handle));
        else
            out.emplace(w, h, std::move(rgba));
    }
    // The failure branches above fall through instead of returning, so the handle is freed on
    // every path, and after its error text has been read.
    tjDestroy(handle);
    return out;
}

}  // namespace engine
