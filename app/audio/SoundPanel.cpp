/*
 * Keeps the effect volume, the slider and the mute picture in step. The slider is the path for
 * changes: its listener stores the value through the player, then ChangedValue updates the
 * picture. The mute button also works by moving the slider, so the stored volume follows from the
 * same listener.
 */
#include "app/audio/SoundPanel.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void SoundPanel::OnEnable() { Init(); }

void SoundPanel::Init() {
    if (_bound) return;
    _bound = true;
    engine::GameObject& root = gameObject();
    _mute = engine::ObjectSearch::FindComponent<engine::Button>(root, "MuteButton");
    _soundSlider = engine::ObjectSearch::FindComponent<engine::Slider>(root, "Slider");
    _muteSlicer = engine::ObjectSearch::Find(root, "Image");
    _soundImage = engine::ObjectSearch::FindComponent<engine::Image>(root, "Mute");
    if (!_mute || !_soundSlider || !_muteSlicer || !_soundImage)
        engine::Log::Warningf("SoundPanel \"{}\": a part is missing (MuteButton, Slider, Image, Mute)", root.name());
    if (engine::GameObject* overlay = _muteSlicer.get()) overlay->SetActive(false);
    if (engine::Button* button = _mute.get()) button->onClick.AddListener([this] { ClickedMute(); });
    engine::Slider* slider = _soundSlider.get();
    if (!slider) return;
    slider->onValueChanged.AddListener([this](float value) {
        if (AudioAssistant* player = Player()) player->ChangeSFXVolume(value);
        ChangedValue(value);
    });
    AudioAssistant* player = Player();
    if (!player) {
        engine::Log::Warning("SoundPanel: no audio player yet; the slider keeps its value");
        return;
    }
    const float stored = player->sfxVolume();
    // Loading the stored volume skips the listener, so ChangedValue is called by hand to set the
    // picture.
    slider->SetValueWithoutNotify(stored);
    ChangedValue(stored);
}

void SoundPanel::ClickedMute() {
    if (!_muteBool) {
        ShowMuted(true);
        SetSlider(0);
        return;
    }
    ShowMuted(false);
    AudioAssistant* player = Player();
    // Muting stored 0, so a normal unmute finds a volume below 0.1 and moves the slider to 0.2. A
    // volume of 0.1 or more is left as it is.
    if (player && player->sfxVolume() < kLowVolume) SetSlider(kUnmutedVolume);
}

void SoundPanel::ChangedValue(float value) {
    const bool muted = value <= kMutedAt;
    ShowMuted(muted);
    // A value of 0.008 shows muted and moves the slider to 0, which may run the listener and this
    // method again; that ends because it relies on the slider staying quiet when its value doesn't
    // change.
    if (muted) SetSlider(0);
}

AudioAssistant* SoundPanel::Player() const {
    SequinApp* root = app();
    return root ? root->AudioManager : nullptr;
}

void SoundPanel::ShowMuted(bool muted) {
    _muteBool = muted;
    const engine::SpritePtr& picture = muted ? mute : speaker;
    if (engine::Image* image = _soundImage.get(); image && picture) image->SetSprite(picture);
    // The overlay follows the state even when no picture is set for it.
    if (engine::GameObject* overlay = _muteSlicer.get()) overlay->SetActive(muted);
}

void SoundPanel::SetSlider(float value) {
    if (engine::Slider* slider = _soundSlider.get()) slider->SetValue(value);
}
