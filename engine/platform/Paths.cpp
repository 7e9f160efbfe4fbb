/*
 * Decides where the app's data and shipped assets live. Each Paths object has its own data
 * directory, created whenever it is asked for, while the assets folder is looked up anew on each
 * call: first the process-wide override, then the environment, the installation and the build's
 * default. Names of data files and parts of resource names pass through Join, which keeps them
 * inside their folder.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& AssetsDirOverride() {
    // Built on first use, so it is ready even for code that runs during static initialization.
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// An installed program keeps its assets at a fixed place relative to its own folder
// (<prefix>/bin and <prefix>/share/sequins); none when the program does not run from there.
std::filesystem::path InstalledAssetsDir() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto dir = (program.parent_path() / SEQUINS_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    // The config file is what marks the folder as a real installation; without it the search goes
    // on to the build's default.
    return std::filesystem::is_regular_file(dir / "config" / "sequins.json", error) ? dir : std::filesystem::path();
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    const auto xdg = EnvPath("XDG_DATA_HOME");
    // An unset or empty variable gives an empty path, which is not absolute either, so it also
    // goes on to HOME.
    if (xdg.is_absolute()) return xdg / "sequins";
    const auto home = EnvPath("HOME");
    if (!home.empty()) return home / ".local" / "share" / "sequins";
    Log::Warning("Paths: neither XDG_DATA_HOME nor HOME is set; keeping data in ./sequins-data");
    return std::filesystem::current_path() / "sequins-data";
}

Paths::Paths(std::filesystem::path dataDir) { SetDataDir(std::move(dataDir)); }

std::filesystem::path Paths::DataDir() const {
    std::error_code error;
    std::filesystem::create_directories(dataDir_, error);
    // A failure is only logged; the caller gets the path all the same.
    if (error) Log::Warningf("Paths: cannot create the data directory {}: {}", dataDir_.string(), error.message());
    return dataDir_;
}

void Paths::SetDataDir(std::filesystem::path dir) { dataDir_ = dir.empty() ? DefaultDataDir() : std::move(dir); }

std::filesystem::path Paths::AssetsDir() {
    if (!AssetsDirOverride().empty()) return AssetsDirOverride();
    if (auto env = EnvPath("SEQUINS_ASSETS_DIR"); !env.empty()) return env;
    if (auto installed = InstalledAssetsDir(); !installed.empty()) return installed;
    return SEQUINS_DEFAULT_ASSETS_DIR;
}

void Paths::SetAssetsDir(std::filesystem::path dir) { AssetsDirOverride() = std::move(dir); }

std::optional<std::filesystem::path> Paths::Join(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // The length 3 keeps the NUL in the set, as the literal alone would end before it. A NUL
    // inside a name would cut it short in system calls.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    return folder / std::filesystem::path(name);
}

std::optional<std::filesystem::path> Paths::DataFile(std::string_view name) const { return Join(DataDir(), name); }

}  // namespace engine
