#pragma once
// The audio device (SDL2_mixer) that the engine's audio sources play through once the entry
// point hands it to the world's services. Without a usable device the run goes on silent:
// opening logs a warning, available() stays false and the services keep the silent device.
//
// Every clip is decoded once into a mixer chunk (music too: tracks are short and a chunk mixes
// on any channel with its own volume, pause and loop); each voice plays on a channel of its own,
// and the channels grow when overlapping one-shots take them all. The position of a voice is
// counted in frame time; whether it still sounds is the mixer's word. Pitch is kept but not
// applied: SDL_mixer cannot change the speed of a chunk.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlaybackClock.h"

#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio final : public AudioDevice {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open();
    void Close();
    bool available() const { return open_; }
    int channels() const { return channels_; }

    bool Prepare(AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings, double now) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double now) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice, double now) override;
    double Position(VoiceId voice, double now) override;

private:
    struct Voice {
        int channel = -1;
        double length = 0;
        bool loop = false;
        PlaybackClock clock;
    };
    Mix_Chunk* Decode(const AudioClip& clip);
    double LengthOf(const Mix_Chunk& chunk) const;
    int FreeChannel();
    Voice* Live(VoiceId voice);
    void Forget(VoiceId voice);

    bool open_ = false;
    int channels_ = 0;
    int frequency_ = 0;
    int bytesPerFrame_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: cannot be decoded
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owners_;  // the voice on each channel, 0 for none
};

}  // namespace engine::sdl
