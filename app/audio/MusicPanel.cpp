/*
 * Connects the music slider and switch to the audio player. Init finds the parts and adds the
 * listeners; from then on the slider sends its value to ChangeMusicVolume, and a click flips the
 * player's mute and redraws the switch from it. The panel keeps no mute state of its own, so the
 * player's flag decides what is shown.
 */
#include "app/audio/MusicPanel.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <cmath>

// Each showing shows the switch as the player has it: the panel may have been bound before the
// player read the stored switch.
void MusicPanel::OnEnable() {
    Init();
    if (AudioAssistant* player = Player()) ShowSwitch(!player->mute);
}

void MusicPanel::Init() {
    if (_bound) return;
    // Set before the binding, so that later showings don't add the listeners a second time.
    _bound = true;
    engine::GameObject& root = gameObject();
    _musicSlider = engine::ObjectSearch::FindComponent<engine::Slider>(root, "MusicSlider");
    _switch = engine::ObjectSearch::FindComponent<engine::Button>(root, "MusicSwitch");
    if (engine::Button* button = _switch.get()) {
        _switchImage = button->GetComponent<engine::Image>();
        if (engine::GameObject* knob = engine::ObjectSearch::Find(button->gameObject(), "Knob")) {
            _knob = engine::RectTransform::Of(*knob);
            // The size of the offset is kept without its sign, as the scene may place the knob at
            // either end.
            if (_knob) _knobInset = std::abs(_knob->anchoredPosition().x);
        }
        button->onClick.AddListener([this] { ClickedSwitch(); });
    }
    if (!_musicSlider || !_switch || !_knob)
        engine::Log::Warningf("MusicPanel \"{}\": a part is missing (MusicSlider, MusicSwitch, Knob)", root.name());
    AudioAssistant* player = Player();
    if (!player) {
        engine::Log::Warning("MusicPanel: no audio player yet; the controls keep what they show");
        return;
    }
    if (engine::Slider* slider = _musicSlider.get()) {
        // Set without notifying, so showing the stored volume doesn't count as a change by the
        // user.
        slider->SetValueWithoutNotify(player->musicVolume());
        slider->onValueChanged.AddListener([this](float value) {
            if (AudioAssistant* p = Player()) p->ChangeMusicVolume(value);
        });
    }
    ShowSwitch(!player->mute);
}

void MusicPanel::ClickedSwitch() {
    AudioAssistant* player = Player();
    if (!player) return;
    player->MuteButton();
    // Read after MuteButton, which has flipped the flag by now.
    ShowSwitch(!player->mute);
}

void MusicPanel::ShowSwitch(bool on) {
    if (engine::Image* image = _switchImage.get()) image->SetColor(on ? onColor : offColor);
    engine::RectTransform* knob = _knob.get();
    if (!knob) return;
    // Anchors and pivot move to the same end, so the inset is measured from there: with an inset
    // of 4 the knob sits at x = -4 from the right end when on and at 4 from the left end when off.
    const float end = on ? 1.0f : 0.0f;
    knob->SetAnchors({end, 0.5f}, {end, 0.5f});
    knob->SetPivot({end, 0.5f});
    knob->SetAnchoredPosition({on ? -_knobInset : _knobInset, knob->anchoredPosition().y});
}

AudioAssistant* MusicPanel::Player() const {
    SequinApp* root = app();
    return root ? root->AudioManager : nullptr;
}
