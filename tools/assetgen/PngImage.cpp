/*
 * Moves pixels between PNG files and one tightly packed byte buffer through libpng's simplified
 * API. Load and Save report failure through their result and put libpng's message in the error
 * text; At gives access to the buffer in between.
 */
#include "tools/assetgen/PngImage.h"

#include <png.h>

#include <algorithm>
#include <cstring>

// Sizes below 1 become 1, so At has a pixel to clamp to. The buffer size relies on _width and
// _height being declared, and so initialised, before _rgba.
PngImage::PngImage(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0)
{
}

std::optional<PngImage> PngImage::Load(const std::string& path, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return std::nullopt;
    }
    // Set between begin and finish, this makes libpng convert what the file holds to four 8-bit
    // channels, matching the buffer.
    image.format = PNG_FORMAT_RGBA;
    PngImage result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result._rgba.data(), 0, nullptr)) {
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool PngImage::Save(const std::string& path, std::string& error) const
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, _rgba.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

const std::uint8_t* PngImage::At(int x, int y) const
{
    const auto cx = static_cast<std::size_t>(std::clamp(x, 0, _width - 1));
    const auto cy = static_cast<std::size_t>(std::clamp(y, 0, _height - 1));
    // In a picture 10 wide and at least 3 high, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return &_rgba[(cy * static_cast<std::size_t>(_width) + cx) * 4];
}

std::uint8_t* PngImage::At(int x, int y)
{
    return const_cast<std::uint8_t*>(static_cast<const PngImage&>(*this).At(x, y));
}
