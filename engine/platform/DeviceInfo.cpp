#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kIdentifierFile = "device_id";

// The server derives the body key from the identifier, which needs at least four ASCII
// characters; a stored text without them is replaced.
bool IsUsableIdentifier(const std::string& text) {
    return text.size() >= 4 && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

std::string GenerateIdentifier() {
    std::random_device random;
    std::string identifier;
    for (int i = 0; i < 4; ++i) identifier += fmt::format("{:08x}", random());
    return identifier;
}

std::optional<std::string> ReadIdentifier(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text)) return std::nullopt;
    if (IsUsableIdentifier(text)) return text;
    Log::Warningf("DeviceInfo: {} holds no usable identifier; a new one is made", file.string());
    return std::nullopt;
}

bool WriteSynced(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The identifier is the device's only credential with the server, so it must survive a power
// cut: written beside the final name and synced, renamed into place, and the folder synced so
// that the new name itself is on disk. A crash leaves the old state or the whole identifier.
void StoreIdentifier(const std::filesystem::path& file, const std::string& identifier) {
    auto temporary = file;
    temporary += ".tmp";
    std::error_code error;
    if (!WriteSynced(temporary, identifier + "\n")) error = std::error_code(errno, std::generic_category());
    if (!error) std::filesystem::rename(temporary, file, error);
    if (!error && !SyncFolder(file.parent_path())) error = std::error_code(errno, std::generic_category());
    if (error) Log::Warningf("DeviceInfo: cannot store the identifier in {}: {}", file.string(), error.message());
}

std::string LoadOrMakeIdentifier(const Paths& paths) {
    const auto file = paths.DataFile(kIdentifierFile);
    if (auto stored = ReadIdentifier(*file)) return *stored;
    std::string identifier = GenerateIdentifier();
    StoreIdentifier(*file, identifier);
    return identifier;
}

std::string HostName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "localhost";
    return name.data();
}

}  // namespace

DeviceInfo::DeviceInfo(const Paths& paths) : paths_(paths), version_(SEQUINS_VERSION_TEXT) {}

const std::string& DeviceInfo::UniqueIdentifier() {
    if (identifier_.empty()) identifier_ = LoadOrMakeIdentifier(paths_);
    return identifier_;
}

const std::string& DeviceInfo::Name() {
    if (name_.empty()) name_ = HostName();
    return name_;
}

const std::string& DeviceInfo::Language() {
    if (language_.empty()) language_ = SystemLanguage::FromEnvironment();
    return language_;
}

}  // namespace engine
