#pragma once
// Where the app keeps its files: the private data directory of one installation (preferences,
// thumbnails, device identity), one per services object, and the shipped assets folder, read
// only and one for the whole process. Both can be moved (--data-dir, tests).
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class Paths {
public:
    // `dataDir`, or the default data directory when it is empty.
    explicit Paths(std::filesystem::path dataDir = {});

    // Created on each use, so a folder removed meanwhile comes back.
    std::filesystem::path DataDir() const;
    void SetDataDir(std::filesystem::path dir);
    // Join under the data directory.
    std::optional<std::filesystem::path> DataFile(std::string_view name) const;
    // $XDG_DATA_HOME/sequins, else ~/.local/share/sequins.
    static std::filesystem::path DefaultDataDir();

    // SEQUINS_ASSETS_DIR from the environment, else the installed folder when the program runs
    // from an installation, else the folder the build generated, unless SetAssetsDir chose
    // another one.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);

    // `folder` / `name` when `name` is a plain file name that stays inside the folder; nothing for
    // empty names, ".", "..", absolute paths and names holding a separator.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& folder,
                                                     std::string_view name);

private:
    std::filesystem::path dataDir_;
};

}  // namespace engine
