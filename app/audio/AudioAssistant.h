#pragma once
// The app's one sound player: one-shot effects by name, one looped effect at a time, and
// background music that cross-fades from track to track. Sounds come from the asset registry
// (WModel); the volumes and the music's mute switch are stored preferences.
//
// The player takes the first three audio sources of its object, in component order: music,
// one-shot effects, the looped effect. AddTo builds that object's parts in one call.
#include "app/base/SequinElement.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class PlayerPrefs;
}  // namespace engine
class WModel;

class AudioAssistant : public SequinElement {
public:
    static constexpr float kDefaultMusicVolume = 0.5f;
    static constexpr float kDefaultSfxVolume = 0.4f;
    // Unscaled seconds: the old track fades out, then the new one fades in.
    static constexpr float kFadeOutSeconds = 0.1f;
    static constexpr float kFadeInSeconds = 0.3f;

    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;
    engine::AudioSource* LoopedSfx = nullptr;
    bool mute = false;
    std::string currentTrack;
    std::string CurrentLoop;
    // Scene value: the track asked for when the player starts; none when empty.
    std::string startTrack;

    // Three sources (the music one looped) and the player, on `object`.
    static AudioAssistant& AddTo(engine::GameObject& object);

    // "Music Volume" and "SFX Volume", read from and written to the preference store directly.
    float musicVolume() const;
    void SetMusicVolume(float v);
    float sfxVolume() const;
    void SetSfxVolume(float v);

    void Shot(const std::string& name);
    void PlayLooped(const std::string& name);
    void StopLooped();
    void ChangeMusicVolume(float v);
    void ChangeSFXVolume(float v);
    void PlayMusic(const std::string& track);
    // Toggles the music and stores the switch as "Mute".
    void MuteButton();

protected:
    void Awake() override;
    void Start() override;

private:
    void CrossFadeTo(std::shared_ptr<engine::AudioClip> clip);
    engine::Routine CrossFade(std::shared_ptr<engine::AudioClip> clip);
    std::shared_ptr<engine::AudioClip> FindMusic(const std::string& track) const;
    // The music's full volume: the stored volume times the registry's factor.
    float FullMusicVolume() const;
    WModel* Registry() const;
    engine::PlayerPrefs& Prefs() const;

    engine::RoutineHandle _fade;
    // The looped effect named by CurrentLoop is not in the registry: asking again stays silent
    // without another trace.
    bool _loopMissing = false;
};
