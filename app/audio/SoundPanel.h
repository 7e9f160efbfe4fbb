#pragma once
// The effect-volume control of the settings screen: a slider (0 to 1) and a speaker button.
// The button mutes the effects (slider to 0, a crossed-out overlay) and unmutes them (back to
// 0.2 when the volume was low); a slider dragged to 0.01 or below snaps to 0 and shows muted.
// The music has its own switch, the player's MuteButton.
//
// Its parts are found by name among its descendants: "MuteButton" (button), "Slider",
// "Image" (the overlay) and "Mute" (the button's picture, showing `speaker` or `mute`).
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

class AudioAssistant;
namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

class SoundPanel : public SequinElement {
public:
    static constexpr float kMutedAt = 0.01f;
    static constexpr float kLowVolume = 0.1f;
    static constexpr float kUnmutedVolume = 0.2f;

    // Scene values; a missing one leaves the picture as it is.
    engine::SpritePtr mute;
    engine::SpritePtr speaker;

    engine::WeakRef<engine::Button> _mute;
    engine::WeakRef<engine::Slider> _soundSlider;
    engine::WeakRef<engine::GameObject> _muteSlicer;
    engine::WeakRef<engine::Image> _soundImage;
    bool _muteBool = false;

    // Binds the parts once; also run when the panel is first shown.
    void Init();
    void ClickedMute();
    void ChangedValue(float value);

protected:
    void OnEnable() override;

private:
    AudioAssistant* Player() const;
    void ShowMuted(bool muted);
    void SetSlider(float value);
    bool _bound = false;
};
