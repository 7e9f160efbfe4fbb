/*
 * Holds a picture's pixels either as its own data or as a cache filled from a source on first
 * read. An empty pixel buffer with a nonzero size means not decoded yet, so code here calls Decode
 * before reading pixels_. Decoding and releasing happen in const methods and leave the revision
 * alone, since the picture stays the same. Changes drop the source first, or a later release would
 * lose them.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

std::uint64_t Texture::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

Texture::Texture(int width, int height, Color32 fill) : id_(NextId()) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) : id_(NextId()) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Warningf("Texture: {} bytes do not make a {}x{} RGBA picture", rgba.size(), width, height);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

Texture::Texture(int width, int height, PixelSource source) : id_(NextId()) {
    if (width <= 0 || height <= 0 || !source) return;
    width_ = width;
    height_ = height;
    source_ = std::move(source);
}

// Copying does not decode: an undecoded texture yields an undecoded copy sharing the same kind of
// source. The revision starts again at 1, which the new id makes unambiguous.
Texture::Texture(const Texture& other)
    : filterMode(other.filterMode), wrapMode(other.wrapMode), name(other.name), width_(other.width_),
      height_(other.height_), pixels_(other.pixels_), source_(other.source_), id_(NextId()) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    name = other.name;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    source_ = other.source_;
    // Assignment keeps this texture's id, so the revision is what tells a cache that the contents
    // changed.
    ++revision_;
    return *this;
}

void Texture::Decode() const {
    if (!pixels_.empty() || empty()) return;
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    std::optional<std::vector<std::uint8_t>> decoded = source_ ? source_() : std::nullopt;
    if (decoded && decoded->size() == size) {
        pixels_ = std::move(*decoded);
        return;
    }
    // White leaves a face untinted, as a face without its picture, and a mask the full shape.
    Log::Warningf("Texture: the pixels of \"{}\" cannot be decoded; it stays plain white", name);
    pixels_.assign(size, 255);
    // Without a source the white pixels count as the texture's own: ReleasePixels keeps them and
    // the failed decoding is not tried again.
    source_ = nullptr;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    Decode();
    return pixels_;
}

void Texture::ReleasePixels() const {
    if (!source_) return;
    pixels_.clear();
    // Clearing alone would keep the memory allocated. A reference obtained earlier from pixels()
    // now sees an empty vector until the next decoding.
    pixels_.shrink_to_fit();
}

void Texture::Own() {
    Decode();
    source_ = nullptr;
}

int Texture::Wrap(int v, int size) const {
    if (wrapMode == WrapMode::Repeat) {
        // The remainder takes the sign of v: with size 4, -1 gives -1 and becomes 3, while 5 gives
        // 1.
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}

Color32 Texture::GetPixel(int x, int y) const {
    if (empty()) return {};
    Decode();
    const std::size_t i =
        (static_cast<std::size_t>(Wrap(y, height_)) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(Wrap(x, width_))) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Decodes before dropping the source, because the pixels around the changed one must survive.
    Own();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
    ++revision_;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
        Log::Warningf("Texture: {} bytes do not fit a {}x{} picture", rgba.size(), width_, height_);
        return false;
    }
    pixels_ = std::move(rgba);
    // Nothing is decoded first, as every old pixel is replaced; the pending source is simply
    // dropped.
    source_ = nullptr;
    ++revision_;
    return true;
}

std::vector<std::uint8_t> Texture::RowsTopFirst() const {
    Decode();
    std::vector<std::uint8_t> out(pixels_.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With three rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(height_ - 1 - y) * row,
                    pixels_.data() + static_cast<std::size_t>(y) * row, row);
    return out;
}

}  // namespace engine
