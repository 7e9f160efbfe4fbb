#include "engine/render/PngCodec.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {

// libpng's simplified API stores rows bottom first when the stride is negative, which is the
// texture's own order.
png_int_32 BottomUpStride(int width) { return -static_cast<png_int_32>(width * 4); }

}  // namespace

std::optional<Texture> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Warningf("PNG: cannot read the picture: {}", image.message);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), BottomUpStride(w), nullptr)) {
        Log::Warningf("PNG: cannot decode the picture: {}", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return Texture(w, h, std::move(pixels));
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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), stride, nullptr)) {
        Log::Warningf("PNG: cannot encode the picture: {}", image.message);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels().data(), stride, nullptr)) {
        Log::Warningf("PNG: cannot encode the picture: {}", image.message);
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

bool PngCodec::Save(const Texture& texture, const std::string& path) {
    const auto bytes = Encode(texture);
    return bytes && ImageFile::Write(path, *bytes);
}

}  // namespace engine
