/*
 * Turns PNG bytes into textures and back through libpng's simplified API, with rows kept in the
 * texture's bottom-first order both ways. Load reads and decodes a file at once, while Open takes
 * just the size from the header and gives the texture a function that decodes the file later. Both
 * paths end in DecodeRgba, the one place where compressed data becomes pixels. Save encodes in
 * memory first, so an encoding failure never touches the file.
 */
#include "engine/render/PngCodec.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

#include <png.h>

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// libpng's simplified API stores rows bottom first when the stride is negative, which is the
// texture's own order.
png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(width * 4); }

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size in the header: the signature, then the IHDR chunk, whose data opens with it.
std::optional<std::pair<int, int>> HeaderSize(const std::string& path) {
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Bytes 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 its type, and 16 to 23
    // the width and height. A file shorter than 24 bytes has already been turned away by the read
    // above.
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t w = BigEndian(head.data() + 16), h = BigEndian(head.data() + 20);
    // Beyond 16384 a side, a picture is not one this program draws.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::optional<Texture> PngCodec::Open(const std::string& path) {
    const auto size = HeaderSize(path);
    if (!size) {
        Log::Warningf("PNG: \"{}\" is missing or not a PNG file", path);
        return std::nullopt;
    }
    const int w = size->first, h = size->second;
    // The path is captured by value because the texture can outlive this call. The function may
    // run more than once: after its pixels are released, the texture decodes the file again.
    return Texture(w, h, [path, w, h]() -> std::optional<std::vector<std::uint8_t>> {
        const auto bytes = ImageFile::Read(path);
        int decodedWidth = 0, decodedHeight = 0;
        auto pixels = bytes ? DecodeRgba(*bytes, decodedWidth, decodedHeight) : std::nullopt;
        // The file may have changed since its header was read. Comparing both sides matters
        // because a byte count alone cannot tell a 2x8 picture from a 4x4 one.
        if (!pixels || decodedWidth != w || decodedHeight != h) return std::nullopt;
        return pixels;
    });
}

std::optional<Texture> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0;
    auto pixels = DecodeRgba(bytes, w, h);
    if (!pixels) return std::nullopt;
    return Texture(w, h, std::move(*pixels));
}

std::optional<std::vector<std::uint8_t>> PngCodec::DecodeRgba(std::span<const std::uint8_t> bytes, int& width,
                                                               int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Warningf("PNG: cannot read the picture: {}", image.message);
        return std::nullopt;
    }
    // Set after the header is read, because that call fills in the file's own format. The buffer
    // size and the decoded layout both follow from it: 10x5 pixels at 4 bytes each take 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // No background colour is needed, as the output keeps its alpha channel.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), BottomUpStride(width), nullptr)) {
        Log::Warningf("PNG: cannot decode the picture: {}", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

std::optional<Texture> PngCodec::Load(const std::string& path) {
    const auto bytes = ImageFile::Read(path);
    if (!bytes) return std::nullopt;
    auto texture = Decode(*bytes);
    if (!texture) Log::Warningf("PNG: \"{}\" is not a readable PNG file", path);
    return texture;
}

std::optional<std::vector<std::uint8_t>> PngCodec::Encode(const Texture& texture) {
    if (texture.empty()) {
        Log::Warning("PNG: cannot encode an empty picture");
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const png_int_32 stride = BottomUpStride(texture.width());
    // With no buffer, this first call just computes the size needed; the second call takes that
    // size as the buffer's capacity.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), stride, nullptr)) {
        Log::Warningf("PNG: cannot encode the picture: {}", image.message);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels().data(), stride, nullptr)) {
        Log::Warningf("PNG: cannot encode the picture: {}", image.message);
        return std::nullopt;
    }
    // The second call stores the number of bytes it wrote in size, so the buffer is cut to exactly
    // the PNG data.
    out.resize(size);
    return out;
}

bool PngCodec::Save(const Texture& texture, const std::string& path) {
    const auto bytes = Encode(texture);
    return bytes && ImageFile::Write(path, *bytes);
}

}  // namespace engine
