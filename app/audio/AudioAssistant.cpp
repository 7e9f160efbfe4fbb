/*
 * Plays sound through three audio sources and keeps its volumes and mute switch in the preference
 * store. Effects are looked up by name in the registry and go straight to their source. Music
 * requests go through PlayMusic and CrossFadeTo into the CrossFade routine, which alone changes
 * the music clip and starts or stops its source. That routine reads `mute` and the stored volume
 * as it runs, so Awake has to load them before a track is asked for.
 */
#include "app/audio/AudioAssistant.h"

#include "app/core/SequinApp.h"
#include "app/model/WModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kMusicVolumeKey = "Music Volume";
constexpr const char* kSfxVolumeKey = "SFX Volume";
constexpr const char* kMuteKey = "Mute";

// A fade whose elapsed time is this close to its duration has reached its end: sums of frame
// steps fall a rounding short of a whole duration.
constexpr double kTimeSlack = 1e-6;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioAssistant& AudioAssistant::AddTo(engine::GameObject& object) {
    // The order of these calls matters: Awake tells the sources apart only by position, and they
    // are added before the player so that it finds them.
    object.AddComponent<engine::AudioSource>().loop = true;
    object.AddComponent<engine::AudioSource>();
    object.AddComponent<engine::AudioSource>();
    return object.AddComponent<AudioAssistant>();
}

void AudioAssistant::Awake() {
    const std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    if (sources.size() < 3) {
        engine::Log::Warningf("AudioAssistant: \"{}\" has {} audio sources, the player needs three",
                              gameObject().name(), sources.size());
    }
    // With too few sources the later pointers stay null and the player still runs; the methods
    // that use a source test its pointer first.
    music = sources.size() > 0 ? sources[0] : nullptr;
    sfx = sources.size() > 1 ? sources[1] : nullptr;
    LoopedSfx = sources.size() > 2 ? sources[2] : nullptr;
    // Written back at once, so a first start stores the defaults.
    ChangeMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    mute = Prefs().GetInt(kMuteKey, 0) == 1;
}

void AudioAssistant::Start() {
    if (!startTrack.empty()) PlayMusic(startTrack);
}

// ---- Volumes ----

engine::PlayerPrefs& AudioAssistant::Prefs() const { return world().services().prefs(); }

float AudioAssistant::musicVolume() const { return Prefs().GetFloat(kMusicVolumeKey, kDefaultMusicVolume); }
void AudioAssistant::SetMusicVolume(float v) { Prefs().SetFloat(kMusicVolumeKey, v); }
float AudioAssistant::sfxVolume() const { return Prefs().GetFloat(kSfxVolumeKey, kDefaultSfxVolume); }
void AudioAssistant::SetSfxVolume(float v) { Prefs().SetFloat(kSfxVolumeKey, v); }

WModel* AudioAssistant::Registry() const {
    SequinApp* root = app();
    return root ? root->GetModel<WModel>() : nullptr;
}

// A stored volume of 0.5 and a registry factor of 0.6 give 0.3 at the source. The preference
// itself stays 0.5, which is what the slider shows. Without a registry the factor is 1.
float AudioAssistant::FullMusicVolume() const {
    const WModel* registry = Registry();
    return musicVolume() * (registry ? registry->music_volume_max : 1.0f);
}

void AudioAssistant::ChangeMusicVolume(float v) {
    // Stored before the source is set, because FullMusicVolume reads the preference back. A
    // running fade-in picks up the new value on its next frame.
    SetMusicVolume(Clamp01(v));
    if (music) music->SetVolume(FullMusicVolume());
}

void AudioAssistant::ChangeSFXVolume(float v) {
    SetSfxVolume(Clamp01(v));
    if (sfx) sfx->SetVolume(sfxVolume());
    if (LoopedSfx) LoopedSfx->SetVolume(sfxVolume());
}

// ---- Effects ----

void AudioAssistant::Shot(const std::string& name) {
    const WModel* registry = Registry();
    if (!registry || !sfx) return;
    if (std::shared_ptr<engine::AudioClip> clip = registry->GetSoundByName(name)) sfx->PlayOneShot(std::move(clip));
}

void AudioAssistant::PlayLooped(const std::string& name) {
    if (!LoopedSfx) return;
    // Callers may ask for the same loop on every frame: one that is sounding is not restarted, and
    // one known to be missing is not looked up again.
    if (name == CurrentLoop && (LoopedSfx->isPlaying() || _loopMissing)) return;
    // An empty name keeps CurrentLoop, so it asks for the last named loop again.
    if (!name.empty()) CurrentLoop = name;
    const WModel* registry = Registry();
    std::shared_ptr<engine::AudioClip> clip = registry ? registry->GetSoundByName(CurrentLoop) : nullptr;
    _loopMissing = clip == nullptr;
    if (!clip) return;
    LoopedSfx->loop = true;
    LoopedSfx->SetClip(std::move(clip));
    LoopedSfx->Play();
}

void AudioAssistant::StopLooped() {
    if (LoopedSfx) LoopedSfx->Pause();
    // Forgetting the name and the missing mark makes the next PlayLooped look its clip up afresh.
    CurrentLoop.clear();
    _loopMissing = false;
}

// ---- Music ----

void AudioAssistant::PlayMusic(const std::string& track) {
    if (track == currentTrack && music && music->isPlaying()) return;
    // An empty track fades the music out but leaves currentTrack alone, so unmuting can still
    // bring that track back.
    if (!track.empty()) currentTrack = track;
    CrossFadeTo(FindMusic(track));
}

void AudioAssistant::MuteButton() {
    mute = !mute;
    Prefs().SetInt(kMuteKey, mute ? 1 : 0);
    Prefs().Save();
    if (mute) {
        CrossFadeTo(nullptr);
    } else if (!currentTrack.empty()) {
        PlayMusic(currentTrack);
    }
}

std::shared_ptr<engine::AudioClip> AudioAssistant::FindMusic(const std::string& track) const {
    if (track.empty()) return nullptr;
    const WModel* registry = Registry();
    if (registry) {
        const auto& clips = registry->MusicClips;
        // Searched from the back, so of several clips with the same name the last one wins; null
        // entries are skipped.
        const auto last = std::find_if(clips.rbegin(), clips.rend(),
                                       [&track](const auto& clip) { return clip && clip->name() == track; });
        if (last != clips.rend()) return *last;
    }
    engine::Log::Debugf("File Does Not Exist in Music array {}", track);
    return nullptr;
}

void AudioAssistant::CrossFadeTo(std::shared_ptr<engine::AudioClip> clip) {
    if (!music) return;
    // Two fades running together would both write the source's volume, so the earlier one ends
    // first. CrossFade relies on the null test above and uses `music` unchecked.
    StopRoutine(_fade);
    _fade = StartRoutine(CrossFade(std::move(clip)));
}

// Both fades run over their whole duration between silence and the full volume (the volume
// the old track had, for the fade-out: a fade cut short by a new track goes on from there).
// A track that is not sounding (muted, or stopped) has nothing to fade out.
engine::Routine AudioAssistant::CrossFade(std::shared_ptr<engine::AudioClip> clip) {
    if (music->clip() && music->isPlaying()) {
        const float from = music->volume();
        // The step is added after the wait, so it counts the frame that has just begun. With
        // frames of 0.02 s the volume goes through 1, 0.8, 0.6, 0.4 and 0.2 times `from`. Unscaled
        // time keeps the fade's length independent of the time scale.
        for (double elapsed = 0; elapsed < kFadeOutSeconds - kTimeSlack; elapsed += world().time().unscaledDeltaTime) {
            music->SetVolume(from * static_cast<float>(1.0 - elapsed / kFadeOutSeconds));
            co_await engine::Wait::NextFrame();
        }
    }
    music->SetClip(clip);
    // Tested after the fade-out, so a switch flipped during it still counts.
    if (!clip || mute) {
        music->Stop();
        co_return;
    }
    if (!music->isPlaying()) {
        // Silenced before Play, or the new track would start at the volume left by the last one.
        music->SetVolume(0);
        music->Play();
    }
    for (double elapsed = 0; elapsed < kFadeInSeconds - kTimeSlack; elapsed += world().time().unscaledDeltaTime) {
        // The full volume is read anew on each frame, so a slider moved during the fade takes
        // effect at once.
        music->SetVolume(FullMusicVolume() * static_cast<float>(elapsed / kFadeInSeconds));
        co_await engine::Wait::NextFrame();
    }
    // The loop ends before it writes the whole volume, so the last step is made here.
    music->SetVolume(FullMusicVolume());
}
