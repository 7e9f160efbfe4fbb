/*
 * Plays clips through SDL_mixer, one channel per voice, once Open has succeeded. Play decodes the
 * clip through a cache keyed by file, picks a channel, then records the voice in voices_ and its
 * id in owners_ under that channel. Later calls reach a voice through Live, which checks both
 * tables against the mixer and drops a voice that has ended. While the device is closed no clip
 * decodes and no voice is found, so those calls do nothing.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {
constexpr int kMixChannels = 16;
constexpr int kMaxMixChannels = 256;

// Clamps before scaling to the mixer's 0..128, so 0.5 gives 64 and 1.7 gives 128. A negative
// volume must not get through, because Mix_Volume takes it as a query and changes nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("SDL: no audio ({}); running silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warningf("SDL_mixer: cannot open the audio device ({}); running silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    int outputs = 0;
    // The device may not run exactly as requested, so clip lengths use what was really opened:
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    Mix_QuerySpec(&frequency_, &format, &outputs);
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * outputs;
    channels_ = Mix_AllocateChannels(kMixChannels);
    owners_.assign(static_cast<std::size_t>(channels_), 0);
    open_ = true;
    Log::Debugf("Audio open on \"{}\" with {} channels at {} Hz", SDL_GetCurrentAudioDriver(), channels_, frequency_);
    return true;
}

void SdlAudio::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // The channels are halted first because they play straight from these chunks. Null entries are
    // files that failed to decode; clearing the map lets them be tried again after the next Open.
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    voices_.clear();
    owners_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

bool SdlAudio::Prepare(AudioClip& clip) {
    const Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return false;
    clip.SetLength(LengthOf(*chunk));
    return true;
}

VoiceId SdlAudio::Play(const AudioClip& clip, const VoiceSettings& settings, double now) {
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warningf("SDL_mixer: every one of {} channels is busy; \"{}\" not played", channels_, clip.name());
        return 0;
    }
    Mix_Volume(channel, MixVolume(settings.volume));
    if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0) {
        Log::Warningf("SDL_mixer: cannot play \"{}\": {}", clip.name(), Mix_GetError());
        return 0;
    }
    // Ended voices are dropped lazily, so the channel may still name a finished one. Forgetting it
    // here keeps one-shots that nobody asks about from piling up in voices_.
    Forget(owners_[static_cast<std::size_t>(channel)]);
    const VoiceId id = NewVoiceId();
    Voice& voice = voices_[id];
    voice.channel = channel;
    voice.length = LengthOf(*chunk);
    voice.loop = settings.loop;
    voice.clock.Start(now);
    owners_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudio::Stop(VoiceId voice) {
    // Only a live voice is halted, as the channel of an ended one may already be playing another.
    if (const Voice* v = Live(voice)) Mix_HaltChannel(v->channel);
    Forget(voice);
}

void SdlAudio::SetPaused(VoiceId voice, bool paused, double now) {
    Voice* v = Live(voice);
    if (!v) return;
    if (paused) {
        Mix_Pause(v->channel);
        v->clock.Pause(now);
    } else {
        Mix_Resume(v->channel);
        v->clock.Resume(now);
    }
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Live(voice)) Mix_Volume(v->channel, MixVolume(volume));
}

bool SdlAudio::IsActive(VoiceId voice, double /*now*/) { return Live(voice) != nullptr; }

double SdlAudio::Position(VoiceId voice, double now) {
    const Voice* v = Live(voice);
    return v ? v->clock.Position(now, v->length, v->loop) : 0;
}

Mix_Chunk* SdlAudio::Decode(const AudioClip& clip) {
    if (!open_) return nullptr;
    if (clip.file().empty()) {
        Log::Debugf("SDL_mixer: \"{}\" has no file to play", clip.name());
        return nullptr;
    }
    // A failed decode stays in the map as null, so the file is neither read nor warned about
    // again.
    const auto [it, added] = chunks_.try_emplace(clip.file().string(), nullptr);
    if (!added) return it->second;
    // Mix_LoadWAV reads every format the mixer was built with (WAV, Ogg Vorbis, ...) and converts
    // it to the device's format.
    it->second = Mix_LoadWAV(it->first.c_str());
    if (!it->second) Log::Warningf("SDL_mixer: cannot decode {}: {}", it->first, Mix_GetError());
    return it->second;
}

double SdlAudio::LengthOf(const Mix_Chunk& chunk) const {
    if (bytesPerFrame_ <= 0 || frequency_ <= 0) return 0;
    // At 4 bytes per frame and 48000 Hz, a chunk of 192000 bytes lasts 1 second.
    return static_cast<double>(chunk.alen) / bytesPerFrame_ / frequency_;
}

int SdlAudio::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    // Doubles the pool from 16 towards 256 until a channel is free, and stops if the mixer grants
    // no more. owners_ grows in step because it is indexed by channel.
    while (channel < 0 && channels_ < kMaxMixChannels) {
        const int before = channels_;
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxMixChannels));
        owners_.resize(static_cast<std::size_t>(channels_), 0);
        if (channels_ <= before) break;
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

// A voice lives while its channel still plays it (paused channels count as playing).
SdlAudio::Voice* SdlAudio::Live(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int channel = it->second.channel;
    // The owner test rejects a voice whose channel has been reused; Mix_Playing alone would answer
    // for the newcomer.
    if (owners_[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel) != 0) return &it->second;
    Forget(voice);
    return nullptr;
}

void SdlAudio::Forget(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    auto& owner = owners_[static_cast<std::size_t>(it->second.channel)];
    if (owner == voice) owner = 0;
    voices_.erase(it);
}

}  // namespace engine::sdl
