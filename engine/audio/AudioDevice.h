#pragma once
// What the engine's audio sources play through: voices started from clips, paused, stopped and
// turned up or down. A world's sources play through the device of its services: the desktop
// platform's mixer once its audio is open, else (and in runs without sound) a silent device
// that keeps the same account of what plays, in frame time.
//
// Times passed in are the unscaled seconds of the frame clock (FrameTime::realtimeSinceStartup).
// Voice ids are unique across devices, so a voice of a device that was replaced reads as ended.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;  // 0: no voice

struct VoiceSettings {
    float volume = 1;  // 0..1
    float pitch = 1;   // kept by every device; applied where the device can
    bool loop = false;  // fixed when the voice starts
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Gets the clip ready ahead of its first play (decodes it) and may correct its length.
    // False, with a warning, when this device cannot play it.
    virtual bool Prepare(AudioClip& clip) = 0;
    // Starts the clip from its beginning; 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings, double now) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused, double now) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Whether the voice has not ended yet: a paused voice has not, a looped one ends only when
    // stopped. Ended voices are forgotten.
    virtual bool IsActive(VoiceId voice, double now) = 0;
    // Seconds into the clip; 0 for a voice that has ended.
    virtual double Position(VoiceId voice, double now) = 0;

protected:
    static VoiceId NewVoiceId();
};

}  // namespace engine
