#pragma once
// A picture: RGBA, 8 bits per channel, stored bottom row first (row 0 is the bottom of the
// picture, as masks read it and as GL uploads it). Every change of the pixels bumps the
// revision, so a renderer knows when to refresh its GPU copy; the id tells textures apart in
// such caches (a copy is a new texture with its own id).
//
// A texture made from a source (a picture file) knows its size at once and decodes its pixels
// when they are first read. Its pixels are a cache of the source: a renderer that has them on
// the GPU may release them, and they are decoded again should anything read them later. A
// texture whose pixels are changed no longer follows its source.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };
enum class WrapMode : std::uint8_t { Clamp, Repeat };

class Texture {
public:
    // The pixels of a source, width × height × 4 bytes bottom row first, or nothing on failure.
    using PixelSource = std::function<std::optional<std::vector<std::uint8_t>>()>;

    Texture(int width, int height, Color32 fill = {});
    // Decoded from source when first read; a source that fails leaves it plain opaque white.
    Texture(int width, int height, PixelSource source);
    // rgba holds width × height pixels, bottom row first; a wrong size gives an empty texture.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&&) noexcept = default;
    Texture& operator=(Texture&&) noexcept = default;
    ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    // Coordinates outside the picture are clamped (Clamp) or wrapped (Repeat) into it.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);  // ignored outside the picture
    const std::vector<std::uint8_t>& pixels() const;
    // Whether the pixels are in memory now (a texture with a source may not have decoded them).
    bool pixelsResident() const { return !pixels_.empty() || empty(); }
    // Frees the pixels of a texture that can decode them again; others keep theirs.
    void ReleasePixels() const;
    // Replaces every pixel at once; the size must match.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    // The same picture with its rows in the opposite order (top row first for files).
    std::vector<std::uint8_t> RowsTopFirst() const;

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    std::string name;

private:
    static std::uint64_t NextId();
    int Wrap(int v, int size) const;
    void Decode() const;
    // Before a change of the pixels: they are the texture's own from now on.
    void Own();

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable PixelSource source_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
