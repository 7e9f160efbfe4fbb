#pragma once
// Gallery pictures kept for the designs that show them: the picture as it was put on a face
// (already scaled down) as "/Gallery_" + n + ".jpg" in the data directory, named in the design's
// face picture field like the thumbnail is named in its icon. A build that does not know such
// names finds no sequin image of that name and shows the face white; the field stays a text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Paths;
class Texture;
}  // namespace engine

class GalleryPictures {
public:
    static constexpr int kJpegQuality = 90;

    // "/Gallery_" + decimal number + ".jpg".
    static bool IsKeptName(std::string_view name);
    // Written under the first free number; the name, or nothing when it could not be written.
    static std::optional<std::string> Keep(const engine::Texture& picture, const engine::Paths& paths);
    // Nothing for another name or a file that is missing or unreadable.
    static std::shared_ptr<engine::Texture> Load(std::string_view name, const engine::Paths& paths);
};
