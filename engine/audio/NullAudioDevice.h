#pragma once
// The silent audio device: it plays nothing but keeps an honest account of every voice in frame
// time (a clip sounds for its length, a looped one until stopped, pauses hold the position), so
// headless runs and tests see what a listener would hear. Pitch is kept, not applied, as on the
// mixer.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlaybackClock.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    // What a voice that has not ended is doing, for tests and drive mode.
    struct VoiceState {
        VoiceId id = 0;
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };

    bool Prepare(AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings, double now) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double now) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice, double now) override;
    double Position(VoiceId voice, double now) override;

    // Voices that have not ended at `now`, oldest first.
    std::vector<VoiceState> Voices(double now);
    std::size_t plays() const { return plays_; }

private:
    struct Voice {
        std::string clip;
        double length = 0;
        VoiceSettings settings;
        PlaybackClock clock;
    };
    Voice* Live(VoiceId voice, double now);

    std::map<VoiceId, Voice> voices_;
    std::size_t plays_ = 0;
};

}  // namespace engine
