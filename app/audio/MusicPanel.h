#pragma once
// The music controls of the settings screen: the slider "MusicSlider" (0 to 1) sets the
// player's music volume and starts at the stored one; the switch "MusicSwitch" (a button) runs
// the player's MuteButton. The switch shows the music's state: its "Knob" at the trailing end
// and its picture in `onColor` while the music plays, at the leading end in `offColor` while
// it is muted. Both parts are found among its descendants when it is first shown; the switch is
// shown afresh each time the panel is.
#include "app/base/SequinElement.h"
#include "engine/core/GameObject.h"

#include <glm/vec4.hpp>

class AudioAssistant;
namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace engine

class MusicPanel : public SequinElement {
public:
    // Scene values.
    glm::vec4 onColor{0.29f, 0.56f, 0.89f, 1};
    glm::vec4 offColor{0.75f, 0.77f, 0.8f, 1};

    engine::WeakRef<engine::Slider> _musicSlider;
    engine::WeakRef<engine::Button> _switch;
    engine::WeakRef<engine::Image> _switchImage;
    engine::WeakRef<engine::RectTransform> _knob;

    // Binds the parts once; also run when the panel is first shown.
    void Init();
    void ClickedSwitch();
    // Shows the switch on (music playing) or off.
    void ShowSwitch(bool on);

protected:
    void OnEnable() override;

private:
    AudioAssistant* Player() const;
    bool _bound = false;
    // The knob's distance from the end of the track it rests against.
    float _knobInset = 0;
};
