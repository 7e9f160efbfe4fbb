#pragma once
// One of each service, owned, for a process entry point or a test to make its worlds with:
// preferences in memory until a file is opened, empty settings until loaded, the silent audio
// device until a real one is handed in, an HTTP client polled once per frame by the worlds that
// use it, the system's local clock, a data directory and the identity stored in it.
//
//   engine::ServiceSet services(dataDir);
//   services.OpenPrefs();                        // prefs.sqlite in the data directory
//   services.UseSettings(engine::Settings::Load(...));
//   engine::World world(services);
//
// It outlives the worlds made with it. Parts replaced through Use() are not owned.
#include "engine/core/Services.h"

#include <filesystem>
#include <memory>

namespace engine {

class NullAudioDevice;

class ServiceSet : public Services {
public:
    // The data directory `dataDir`, or the default one when it is empty.
    explicit ServiceSet(std::filesystem::path dataDir = {});
    ~ServiceSet();
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // The store in `file` (prefs.sqlite in the data directory when empty) replaces the one
    // held, which goes without a save (as a new run of the app reads what the last one saved).
    PlayerPrefs& OpenPrefs(const std::filesystem::path& file = {});
    // The settings held become these (and are the ones in use again).
    void UseSettings(Settings settings);
    // The silent device it starts with, also after a real one was handed in through Use().
    NullAudioDevice& silentAudio() { return *silent_; }

    static constexpr const char* kPrefsFile = "prefs.sqlite";

private:
    std::unique_ptr<Paths> ownPaths_;
    std::unique_ptr<DeviceInfo> ownDevice_;
    std::unique_ptr<PlayerPrefs> ownPrefs_;
    std::unique_ptr<Settings> ownSettings_;
    std::unique_ptr<NullAudioDevice> silent_;
    std::unique_ptr<HttpClient> ownHttp_;
    std::unique_ptr<LocalClock> ownClock_;
};

}  // namespace engine
