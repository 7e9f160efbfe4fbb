#pragma once
// A button that also plays a sound when clicked: the click's listeners run first, then the
// sound (clipId) plays through the root's audio player if the button is still interactable,
// or in any case with forcePlay.
#include "engine/ui/Button.h"

#include <string>

class AudioButton : public engine::Button {
public:
    bool forcePlay = false;
    std::string clipId = "Click";

    void OnPointerClick(engine::PointerEventData& e) override;
    // The click's listeners without the sound.
    void InvokeClick();
    // Puts one on `object`; the widgets' button makers take it.
    static engine::Button& AddTo(engine::GameObject& object);
};
