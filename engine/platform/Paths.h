#pragma once
// Where the app keeps its files: the private data directory (preferences, thumbnails, device
// identity) and the shipped assets folder. Both can be moved at run time (--data-dir, tests).
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/sequins, else ~/.local/share/sequins, unless SetDataDir chose another one.
    // Created on first use.
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);

    // SEQUINS_ASSETS_DIR from the environment, else the installed folder when the program runs
    // from an installation, else the folder the build generated, unless SetAssetsDir chose
    // another one.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);

    // `folder` / `name` when `name` is a plain file name that stays inside the folder; nothing for
    // empty names, ".", "..", absolute paths and names holding a separator.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& folder,
                                                     std::string_view name);
    // Join under the data directory.
    static std::optional<std::filesystem::path> DataFile(std::string_view name);
};

}  // namespace engine
