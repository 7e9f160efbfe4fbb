/*
 * Builds one default instance of each service, registers them all through Use(), and lets a caller
 * exchange the preferences or settings later. The paths are made first because the device identity
 * is built from them. The frame poll looks the HTTP client up on each call, so a replaced client
 * is the one polled.
 */
#include "engine/services/ServiceSet.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/http/HttpClient.h"

namespace engine {

ServiceSet::ServiceSet(std::filesystem::path dataDir)
    : ownPaths_(std::make_unique<Paths>(std::move(dataDir))),
      ownDevice_(std::make_unique<DeviceInfo>(*ownPaths_)),
      ownPrefs_(std::make_unique<PlayerPrefs>(std::filesystem::path())),
      ownSettings_(std::make_unique<Settings>()),
      silent_(std::make_unique<NullAudioDevice>()),
      ownHttp_(std::make_unique<HttpClient>()),
      ownClock_(std::make_unique<LocalClock>()) {
    Use(*ownPaths_).Use(*ownDevice_).Use(*ownPrefs_).Use(*ownSettings_).Use(*silent_).Use(*ownHttp_).Use(*ownClock_);
    // Whichever client is in use at the time.
    SetFramePoll([this] { http().Poll(); });
}

ServiceSet::~ServiceSet() = default;

PlayerPrefs& ServiceSet::OpenPrefs(const std::filesystem::path& file) {
    auto opened = std::make_unique<PlayerPrefs>(file.empty() ? paths().DataDir() / kPrefsFile : file);
    // Registered before the old store is destroyed by the assignment below, so the set never
    // refers to a freed one.
    Use(*opened);
    ownPrefs_ = std::move(opened);
    return *ownPrefs_;
}

void ServiceSet::UseSettings(Settings settings) {
    *ownSettings_ = std::move(settings);
    Use(*ownSettings_);
}

}  // namespace engine
