/*
 * Keeps account of voices without making any sound. Play stores the clip's name, length and
 * settings with a clock started at the caller's time, and later calls work out from that clock
 * whether the voice has ended. No timer runs: ended voices are removed when a query comes across
 * them.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

bool NullAudioDevice::Prepare(AudioClip& /*clip*/) { return true; }

VoiceId NullAudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings, double now) {
    const VoiceId id = NewVoiceId();
    Voice& voice = voices_[id];
    voice.clip = clip.name();
    voice.length = clip.length();
    voice.settings = settings;
    voice.clock.Start(now);
    ++plays_;
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::SetPaused(VoiceId voice, bool paused, double now) {
    Voice* v = Live(voice, now);
    if (!v) return;
    if (paused) v->clock.Pause(now);
    else v->clock.Resume(now);
}

// No time is passed in, so this looks the voice up directly and does not check whether it has
// ended.
void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings.volume = volume;
}

bool NullAudioDevice::IsActive(VoiceId voice, double now) { return Live(voice, now) != nullptr; }

double NullAudioDevice::Position(VoiceId voice, double now) {
    const Voice* v = Live(voice, now);
    return v ? v->clock.Position(now, v->length, v->settings.loop) : 0;
}

std::vector<NullAudioDevice::VoiceState> NullAudioDevice::Voices(double now) {
    std::vector<VoiceState> states;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Voice& v = it->second;
        if (v.clock.Ended(now, v.length, v.settings.loop)) {
            // Erasing returns the next entry, so the loop steps forward itself only for voices it
            // keeps.
            it = voices_.erase(it);
            continue;
        }
        states.push_back({it->first, v.clip, v.settings.volume, v.settings.pitch, v.settings.loop, v.clock.paused(),
                          v.clock.Position(now, v.length, v.settings.loop)});
        ++it;
    }
    return states;
}

// Null for an unknown or ended voice; an ended one is erased on the way. The pointer holds only
// until that voice is erased.
NullAudioDevice::Voice* NullAudioDevice::Live(VoiceId voice, double now) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    if (it->second.clock.Ended(now, it->second.length, it->second.settings.loop)) {
        voices_.erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace engine
