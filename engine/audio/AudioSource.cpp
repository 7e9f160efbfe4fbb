/*
 * Plays one main clip and overlapping one-shots by keeping voice ids and asking the world's audio
 * device about them. Play and PlayOneShot start voices, volume and mute changes are pushed to
 * those held, and disabling or destruction stops them all. The device is looked up through the
 * world on each call, so both must still exist when the source is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on without a restart.
    if (clip == clip_) return;
    Device().Stop(main_.id);
    main_ = {};
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioDevice& device = Device();
    device.Stop(main_.id);
    // Resetting also clears the paused flag, so playing after a pause starts a voice that counts
    // as sounding. Without a clip, the old voice is still stopped.
    main_ = {};
    if (!clip_) return;
    main_.id = device.Play(*clip_, {VolumeOf(main_), pitch, loop}, Now());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    // Ended one-shots are dropped here, before a new one is added, so the list does not grow with
    // every sound ever played.
    PruneOneShots();
    Voice shot{0, std::max(0.0f, volumeScale), false};
    shot.id = Device().Play(*clip, {VolumeOf(shot), pitch, false}, Now());
    if (shot.id != 0) oneShots_.push_back(shot);
}

void AudioSource::Pause() {
    const double now = Now();
    AudioDevice& device = Device();
    auto pause = [&](Voice& v) {
        // Only voices still active are marked, and UnPause resumes only marked ones.
        if (v.paused || !device.IsActive(v.id, now)) return;
        device.SetPaused(v.id, true, now);
        v.paused = true;
    };
    pause(main_);
    for (Voice& shot : oneShots_) pause(shot);
}

void AudioSource::UnPause() {
    const double now = Now();
    AudioDevice& device = Device();
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        device.SetPaused(v.id, false, now);
        v.paused = false;
    };
    resume(main_);
    for (Voice& shot : oneShots_) resume(shot);
}

void AudioSource::Stop() { StopVoices(); }

bool AudioSource::isPlaying() const {
    const double now = Now();
    AudioDevice& device = Device();
    auto sounds = [&](const Voice& v) { return v.id != 0 && !v.paused && device.IsActive(v.id, now); };
    return sounds(main_) || std::any_of(oneShots_.begin(), oneShots_.end(), sounds);
}

double AudioSource::time() const { return main_.id == 0 ? 0 : Device().Position(main_.id, Now()); }

void AudioSource::OnDisable() { StopVoices(); }

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warningf("AudioSource on \"{}\": cannot play while disabled", gameObject().name());
    return false;
}

double AudioSource::Now() const { return world().time().realtimeSinceStartup; }

AudioDevice& AudioSource::Device() const { return world().services().audio(); }

// Muting leaves volume_ untouched, so unmuting brings the old level back. Volume 0.5 with scale
// 0.5 gives 0.25; with scale 3 the product 1.5 is capped at 1.
float AudioSource::VolumeOf(const Voice& voice) const { return mute_ ? 0.0f : std::min(1.0f, volume_ * voice.scale); }

void AudioSource::ApplyVolume() {
    AudioDevice& device = Device();
    if (main_.id != 0) device.SetVolume(main_.id, VolumeOf(main_));
    for (const Voice& shot : oneShots_) device.SetVolume(shot.id, VolumeOf(shot));
}

void AudioSource::StopVoices() {
    AudioDevice& device = Device();
    if (main_.id != 0) device.Stop(main_.id);
    for (const Voice& shot : oneShots_) device.Stop(shot.id);
    main_ = {};
    oneShots_.clear();
}

void AudioSource::PruneOneShots() {
    const double now = Now();
    AudioDevice& device = Device();
    std::erase_if(oneShots_, [&](const Voice& v) { return !device.IsActive(v.id, now); });
}

}  // namespace engine
