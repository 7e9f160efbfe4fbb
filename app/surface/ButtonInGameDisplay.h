#pragma once
// One extra button of the play screen's menu: pressing it sends its notification through the
// root with an empty data list. While it is shown its label (the descendant "Image") slides out
// beside it; folding the menu slides the label back in.
#include "app/base/SequinView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ButtonInGameDisplay : public SequinView {
public:
    static constexpr float size = 0.35f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kLabelInsetInches = 0.08f;

    bool skip = false;
    std::string notification;
    engine::RectTransform* _buttonInfo = nullptr;

    // Sends `notification` with this button as target and no data.
    virtual void Notify();
    // Slides the label back in (while the button is shown).
    void CloceInfo();
    engine::Routine MoveTextInfo(glm::vec2 leftRight);

    engine::Button* button() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The slide-out step: the label comes out; a skipped button then hides itself.
    void SlideOut();

private:
    engine::RoutineHandle _animation;
};
