/*
 * Stores pictures as numbered JPEG files in the data folder and reads them back by name. Keep
 * returns the name with its leading slash, and Load accepts that same form; both drop the slash
 * before asking for the path.
 */
#include "app/surface/GalleryPictures.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/JpegEncoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kPrefix = "/Gallery_";
constexpr std::string_view kSuffix = ".jpg";
// Far more pictures than anyone keeps; a bound so a full folder cannot loop for long.
constexpr int kMaxNumber = 100000;

std::string NameOf(int n) { return std::string(kPrefix) + std::to_string(n) + std::string(kSuffix); }

}  // namespace

bool GalleryPictures::IsKeptName(std::string_view name) {
    // The length test leaves room for at least one digit between prefix and suffix:
    // "/Gallery_0.jpg", with 14 characters, is the shortest name accepted.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Allowing digits alone keeps separators and dots out of the part that varies, before the name
    // becomes a path.
    return digits.size() <= 9 && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<std::string> GalleryPictures::Keep(const engine::Texture& picture, const engine::Paths& paths) {
    const auto jpeg = engine::JpegEncoder::Encode(picture, kJpegQuality);
    if (!jpeg) return std::nullopt;
    for (int n = 0; n < kMaxNumber; ++n) {
        const std::string name = NameOf(n);
        const auto file = paths.DataFile(name.substr(1));
        std::error_code ec;
        // A number is passed over when its file exists or cannot be examined, so no kept picture
        // is overwritten. With 0 and 1 taken, the picture becomes number 2.
        if (!file || std::filesystem::exists(*file, ec) || ec) continue;
        // A failed write ends the search instead of trying further numbers.
        if (!engine::ImageFile::Write(file->string(), *jpeg)) break;
        return name;
    }
    engine::Log::Warning("GalleryPictures: the picture could not be kept; the design is saved without it");
    return std::nullopt;
}

std::shared_ptr<engine::Texture> GalleryPictures::Load(std::string_view name, const engine::Paths& paths) {
    if (!IsKeptName(name)) return nullptr;
    const auto file = paths.DataFile(name.substr(1));
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return nullptr;
    const auto bytes = engine::ImageFile::Read(file->string());
    auto picture = bytes ? engine::JpegDecoder::Decode(*bytes) : std::nullopt;
    if (!picture) return nullptr;
    // The filter mode is not part of the JPEG data, so it is set after each decoding.
    picture->filterMode = engine::FilterMode::Trilinear;
    picture->name = std::string(name);
    return std::make_shared<engine::Texture>(std::move(*picture));
}
