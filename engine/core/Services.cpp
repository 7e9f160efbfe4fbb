/*
 * Stores borrowed pointers to the parts a world may use and ends the process when one is needed
 * but was never given; each Use returns the object so that calls chain.
 */
#include "engine/core/Services.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

Services& Services::Use(PlayerPrefs& prefs) {
    prefs_ = &prefs;
    return *this;
}

Services& Services::Use(Settings& settings) {
    settings_ = &settings;
    return *this;
}

Services& Services::Use(AudioDevice& audio) {
    audio_ = &audio;
    return *this;
}

Services& Services::Use(HttpClient& http) {
    http_ = &http;
    return *this;
}

Services& Services::Use(LocalClock& clock) {
    clock_ = &clock;
    return *this;
}

Services& Services::Use(Paths& paths) {
    paths_ = &paths;
    return *this;
}

Services& Services::Use(DeviceInfo& device) {
    device_ = &device;
    return *this;
}

// Need dereferences its pointer right after this call, so it must not return.
void Services::Missing(const char* name) {
    Log::Errorf("This world was made without its {}; the entry point that made it must give them", name);
    std::abort();
}

}  // namespace engine
