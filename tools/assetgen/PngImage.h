#pragma once
// An 8-bit RGBA picture in memory, read from and written to PNG files. Row 0 is the top row,
// as in the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PngImage {
public:
    PngImage(int width, int height);

    static std::optional<PngImage> Load(const std::string& path, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Pixel (x, y) with x and y clamped into the picture; four bytes R, G, B, A.
    const std::uint8_t* At(int x, int y) const;
    std::uint8_t* At(int x, int y);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};
