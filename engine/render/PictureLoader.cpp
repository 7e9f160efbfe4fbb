/*
 * Turns a picture file, or its bytes, into a texture whose sides are at most a given size. Load
 * checks the file's kind and length before reading it; Decode picks the codec by the leading
 * bytes, not the extension, and compares the header's size with the limits before decoding pixels.
 * JPEGs come out of the decoder already reduced, PNGs at full size, and ScaleToFit averages either
 * down to the final size. Any failure returns no picture, with a reason that Describe puts into
 * words.
 */
#include "engine/render/PictureLoader.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 3> kJpegStart{0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> kPngStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& start) {
    return bytes.size() >= N && std::equal(start.begin(), start.end(), bytes.begin());
}

// Does no bounds check: the caller makes sure that four bytes follow `at`.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

PictureLoader::Loaded Failed(PictureLoader::Failure failure) { return {std::nullopt, failure}; }

// The size in the PNG header's first chunk, which the format puts right after the signature.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 4> kHeaderChunk{'I', 'H', 'D', 'R'};
    // The signature takes 8 bytes and the chunk length 4, so the type starts at 12, width at 16
    // and height at 20; 24 bytes hold them all.
    if (bytes.size() < 24 || !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), bytes.begin() + 12))
        return std::nullopt;
    return std::pair{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

}  // namespace

const std::vector<std::string>& PictureLoader::MimeTypes() {
    static const std::vector<std::string> types{"image/jpeg", "image/png"};
    return types;
}

bool PictureLoader::HasPictureExtension(const std::filesystem::path& file) {
    // A type added to MimeTypes also needs a branch in IsOfType, or no extension will match it.
    return std::any_of(MimeTypes().begin(), MimeTypes().end(), [&](const std::string& type) { return IsOfType(file, type); });
}

bool PictureLoader::IsOfType(const std::filesystem::path& file, std::string_view mimeType) {
    std::string ext = file.extension().string();
    // Taken as unsigned char because tolower is undefined for negative values, which non-ASCII
    // bytes can be in a plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (mimeType == "image/jpeg") return ext == ".jpg" || ext == ".jpeg";
    if (mimeType == "image/png") return ext == ".png";
    return false;
}

std::string_view PictureLoader::Describe(Failure failure) {
    switch (failure) {
        case Failure::Unreadable: return "cannot be read";
        case Failure::NotAPicture: return "is not a JPEG or PNG picture";
        case Failure::TooLarge: return "is too large";
        case Failure::Damaged: return "is damaged";
    }
    return "cannot be used";
}

PictureLoader::Loaded PictureLoader::Load(const std::filesystem::path& file, int maxSize) {
    std::error_code ec;
    // The error_code overloads report trouble without throwing; a directory or a missing file ends
    // here.
    if (!std::filesystem::is_regular_file(file, ec)) return Failed(Failure::Unreadable);
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Failed(Failure::Unreadable);
    if (size > kMaxFileBytes) return Failed(Failure::TooLarge);
    const auto bytes = ImageFile::Read(file.string());
    if (!bytes) return Failed(Failure::Unreadable);
    return Decode(*bytes, maxSize);
}

PictureLoader::Loaded PictureLoader::Decode(std::span<const std::uint8_t> bytes, int maxSize) {
    // ScaleToFit clamps to 1…maxSize, which needs a maxSize of at least 1.
    maxSize = std::max(1, maxSize);
    std::optional<Texture> decoded;
    if (StartsWith(bytes, kJpegStart)) {
        const auto size = JpegDecoder::Size(bytes);
        // The signature matched, so an unreadable header counts as damage rather than as some
        // other kind of file.
        if (!size) return Failed(Failure::Damaged);
        if (size->first > kMaxSourceSide || size->second > kMaxSourceSide) return Failed(Failure::TooLarge);
        // Leaves the longer side at maxSize or above where the source allows, so the final step
        // only shrinks: 1000 × 750 becomes 900 × 675 for a maxSize of 900.
        decoded = JpegDecoder::DecodeReduced(bytes, maxSize, kMaxSourceSide);
        if (!decoded) return Failed(Failure::Damaged);
    } else if (StartsWith(bytes, kPngStart)) {
        const auto size = PngSize(bytes);
        if (!size || size->first == 0 || size->second == 0) return Failed(Failure::Damaged);
        // PNGs are decoded at full size, hence the extra limit on total pixels; the product is
        // taken in 64 bits so that it cannot wrap.
        if (size->first > static_cast<std::uint32_t>(kMaxSourceSide) ||
            size->second > static_cast<std::uint32_t>(kMaxSourceSide) ||
            std::uint64_t{size->first} * size->second > kMaxSourcePixels)
            return Failed(Failure::TooLarge);
        decoded = PngCodec::Decode(bytes);
        if (!decoded) return Failed(Failure::Damaged);
    } else {
        return Failed(Failure::NotAPicture);
    }
    Texture picture = ScaleToFit(*decoded, maxSize);
    // Set after scaling, because a scaled texture is a new one that takes over only the name.
    picture.filterMode = FilterMode::Trilinear;
    // The failure value is a filler on success; it means something only when the picture is
    // absent.
    return {std::move(picture), Failure::Unreadable};
}

Texture PictureLoader::ScaleToFit(const Texture& picture, int maxSize) {
    const int w = picture.width(), h = picture.height();
    // Never enlarges: a picture that already fits is returned as a copy.
    if (picture.empty() || std::max(w, h) <= maxSize) return picture;
    const double scale = static_cast<double>(maxSize) / std::max(w, h);
    const int nw = std::clamp(static_cast<int>(w * scale + 0.5), 1, maxSize);
    // The lower bound keeps very thin pictures alive: 3000 × 2 at maxSize 100 would otherwise
    // round to a height of 0.
    const int nh = std::clamp(static_cast<int>(h * scale + 0.5), 1, maxSize);
    const std::vector<std::uint8_t>& src = picture.pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
        // Each output row averages a span of whole source rows, and neighbouring spans meet
        // without gap or overlap: 5 rows into 2 gives rows 0–1 and 2–4. Columns work the same way.
        const int y0 = static_cast<int>(static_cast<long long>(y) * h / nh);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * h / nh));
        for (int x = 0; x < nw; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * w / nw);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * w / nw));
            std::array<std::uint32_t, 4> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = src.data() + (static_cast<std::size_t>(sy) * w + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const auto count = static_cast<std::uint32_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* dst = out.data() + (static_cast<std::size_t>(y) * nw + x) * 4;
            // Half the count is added to round to nearest: a sum of 10 over 4 pixels gives 3.
            for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    Texture scaled(nw, nh, std::move(out));
    scaled.name = picture.name;
    return scaled;
}

}  // namespace engine
