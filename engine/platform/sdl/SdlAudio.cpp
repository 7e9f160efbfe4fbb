/*
 * Opens and closes SDL's audio subsystem and the SDL_mixer device as a pair. open_ is set only
 * once both have succeeded, so Close, which the destructor also runs, undoes what Open did, and
 * repeated calls do nothing.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace engine::sdl {
namespace {
constexpr int kMixChannels = 16;
}

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("SDL: no audio ({}); running silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warningf("SDL_mixer: cannot open the audio device ({}); running silent", Mix_GetError());
        // Undone here because Close does nothing while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = Mix_AllocateChannels(kMixChannels);
    open_ = true;
    Log::Debugf("Audio open on \"{}\" with {} channels", SDL_GetCurrentAudioDriver(), channels_);
    return true;
}

void SdlAudio::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

}  // namespace engine::sdl
