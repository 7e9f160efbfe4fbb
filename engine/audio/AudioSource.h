#pragma once
// A component that plays clips through its world's audio device: its clip from the start
// (once or looped), any number of overlapping one-shots, pause and resume, stop, volume and
// mute applied at once to what is sounding. It has no per-frame hook: its state is read from
// the device when asked, in the frame's unscaled time. Disabling or destroying it silences it.
//
//   auto& music = object.AddComponent<AudioSource>();
//   music.SetClip(theme); music.loop = true; music.SetVolume(0.5f); music.Play();
#include "engine/core/Component.h"
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the one playing (as a new record stops the old one).
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool loop = false;  // read when Play starts the clip
    // Kept and handed to the device; the mixer backend does not change the speed.
    float pitch = 1;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // The clip from its start (the one playing restarts); one-shots go on. A disabled source
    // plays nothing and says so.
    void Play();
    // `clip` once, over whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Stop();

    // Something of this source sounds (started and neither paused nor ended).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing or paused.
    double time() const;

protected:
    void OnDisable() override;

private:
    struct Voice {
        VoiceId id = 0;
        float scale = 1;  // the one-shot's volume factor
        bool paused = false;
    };
    bool CanPlay() const;
    double Now() const;
    AudioDevice& Device() const;
    float VolumeOf(const Voice& voice) const;
    void ApplyVolume();
    void StopVoices();
    void PruneOneShots();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
