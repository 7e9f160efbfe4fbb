#pragma once
// The how-to-play overlay: a hand (the pop-up's body "Panel") glides again and again from near
// the bottom centre of the screen to its centre, and the first touch anywhere closes the overlay.
// The overlay takes no touches itself, so that first stroke also reaches the surface.
#include "app/ui/shell/PopUpPanel.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

class TutorialPanel : public PopUpPanel {
public:
    float LerpTime = 1.5f;
    float currentLerp = 0;
    glm::vec2 startPosition{0};
    glm::vec2 endPosition{0};
    engine::RectTransform* hand = nullptr;

    TutorialPanel() : PopUpPanel(engine::kUpdate) {}

    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Set by the first close of one showing: the close animation is started once, not again on
    // every frame that a finger stays down.
    bool _closing = false;
};
