#pragma once
// Resources loaded by name from the assets folder (Paths::AssetsDir). A name is a path under
// that folder without its extension: "SequinApi_ALL_Sample", "Music/Theme", "UI/Coin". Texts
// are read here; pictures and sounds are found here and decoded by the layer that draws or
// plays them, with the extension lists below.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    using Extensions = std::span<const std::string_view>;
    static constexpr std::array<std::string_view, 2> kTextExtensions{".json", ".txt"};
    static constexpr std::array<std::string_view, 2> kPictureExtensions{".png", ".jpg"};
    static constexpr std::array<std::string_view, 2> kSoundExtensions{".ogg", ".wav"};

    // The first existing file of `name` with one of the extensions, tried in order. Nothing for a
    // missing resource or a name that would leave the assets folder.
    static std::optional<std::filesystem::path> Find(std::string_view name, Extensions extensions);
    // The text of a .json or .txt resource; a warning when there is none.
    static std::optional<std::string> LoadText(std::string_view name);
    // The names (without folder and extension, sorted, each once) of the resources directly in
    // `folder` that have one of the extensions: List("Music", kSoundExtensions) -> {"Theme"}.
    static std::vector<std::string> List(std::string_view folder, Extensions extensions);

private:
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
};

}  // namespace engine
