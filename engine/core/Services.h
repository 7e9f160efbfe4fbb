#pragma once
// What the components of a world use beyond the scene: the preference store, the settings, the
// audio device, the HTTP client, the local clock, the data directory and the device's identity.
// The process entry point (or the test) builds them and hands them to the world when it makes
// it; components reach them as world().services(), never through a process-wide lookup, so two
// worlds in one process keep apart.
//
// Nothing here is owned: each part outlives the worlds that use it (engine/services/ServiceSet
// owns one of each). The core only names the parts; a user includes the part's own header.
#include <functional>

namespace engine {

class AudioDevice;
class DeviceInfo;
class HttpClient;
class LocalClock;
class Paths;
class PlayerPrefs;
class Settings;

class Services {
public:
    // A part that was never given is a programming error: the call says which and aborts.
    PlayerPrefs& prefs() const { return Need(prefs_, "preferences"); }
    Settings& settings() const { return Need(settings_, "settings"); }
    AudioDevice& audio() const { return Need(audio_, "audio device"); }
    HttpClient& http() const { return Need(http_, "HTTP client"); }
    LocalClock& clock() const { return Need(clock_, "local clock"); }
    Paths& paths() const { return Need(paths_, "paths"); }
    DeviceInfo& device() const { return Need(device_, "device identity"); }

    // Replaces one part; worlds read the part when they use it, so the change reaches them.
    Services& Use(PlayerPrefs& prefs);
    Services& Use(Settings& settings);
    Services& Use(AudioDevice& audio);
    Services& Use(HttpClient& http);
    Services& Use(LocalClock& clock);
    Services& Use(Paths& paths);
    Services& Use(DeviceInfo& device);

    // What the world runs for these services once per frame, in its input phase (the HTTP
    // client is polled there); nothing when empty.
    void SetFramePoll(std::function<void()> poll) { framePoll_ = std::move(poll); }
    void PollFrame() const {
        if (framePoll_) framePoll_();
    }

private:
    template <class T>
    static T& Need(T* part, const char* name) {
        if (part == nullptr) Missing(name);
        return *part;
    }
    [[noreturn]] static void Missing(const char* name);

    PlayerPrefs* prefs_ = nullptr;
    Settings* settings_ = nullptr;
    AudioDevice* audio_ = nullptr;
    HttpClient* http_ = nullptr;
    LocalClock* clock_ = nullptr;
    Paths* paths_ = nullptr;
    DeviceInfo* device_ = nullptr;
    std::function<void()> framePoll_;
};

}  // namespace engine
