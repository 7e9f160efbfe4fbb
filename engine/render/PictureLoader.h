#pragma once
// Pictures from outside the app (a gallery folder, a file dropped on the window): JPEG or PNG,
// told apart by their first bytes whatever the name says, refused when the file or the picture
// is too large to decode safely, and scaled down so that neither side exceeds a maximum. The
// result is filtered with mipmaps.
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PictureLoader {
public:
    enum class Failure { Unreadable, NotAPicture, TooLarge, Damaged };
    struct Loaded {
        std::optional<Texture> picture;
        Failure failure = Failure::Unreadable;  // meaningful only without a picture
    };

    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxSourceSide = 16384;
    // Decoded pixels at most (a JPEG is decoded reduced first, so only PNG meets it in full).
    static constexpr std::uint64_t kMaxSourcePixels = 48'000'000;

    // The media types and the file name endings of what Load reads.
    static const std::vector<std::string>& MimeTypes();
    static bool HasPictureExtension(const std::filesystem::path& file);
    // Whether the file's name ends as files of that media type do (".jpg", ".jpeg"; ".png").
    static bool IsOfType(const std::filesystem::path& file, std::string_view mimeType);

    static Loaded Load(const std::filesystem::path& file, int maxSize);
    static Loaded Decode(std::span<const std::uint8_t> bytes, int maxSize);
    // The picture itself when it fits; otherwise each new pixel is the mean of the pixels it
    // covers, the longer side becoming maxSize.
    static Texture ScaleToFit(const Texture& picture, int maxSize);
    static std::string_view Describe(Failure failure);
};

}  // namespace engine
