#pragma once
// The play screen's round menu button. Tapping it unfolds the column of extra buttons (the
// direct children of "ButtonHolder") upwards in steps of half an inch while its icon
// ("ButtonImage") turns by 45° and the decorations "Up Extra", "Down Extra" and "CloseButton"
// beside it show; tapping it again, or choosing an extra button, folds the column back.
//
// Every animation advances by the frame time slowed to 0.3 (`_speedAnimation`), so its nominal
// length L takes about L / 0.3 seconds. Opening or folding in the middle of an animation stops
// it and goes on from where the buttons had got to.
#include "app/ui/shell/AudioButton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class IngameExtraButtons : public AudioButton {
public:
    static constexpr float kMenuLength = 0.15f;
    static constexpr float kItemLength = 0.1f;
    static constexpr float kTurnDegrees = 45;
    static constexpr float kGapInches = 0.1f;

    float _size = 0.4f;
    engine::Transform* _buttonHolder = nullptr;
    engine::RoutineHandle _currentAnimation;
    engine::RectTransform* _image = nullptr;
    engine::GameObject* _backgroundImage = nullptr;
    engine::GameObject* _extraUp = nullptr;
    engine::GameObject* _extraDown = nullptr;
    engine::GameObject* _closeButton = nullptr;
    float _speedAnimation = 0.3f;

    // Raised when a fold has ended and the extra buttons are hidden.
    engine::Event<> onFolded;

    // Finds the parts, sizes the button and wires the extra buttons to fold the menu.
    engine::Routine Init();
    void OpenButtons();
    void CloseButton();
    void SetButtonsState(bool state);
    // Folded at once, without animation: the icon upright, the decorations hidden.
    void ShowFolded();
    bool isOpen() const { return _open; }

    engine::Routine OpenButtonAnimation();
    engine::Routine CloseButtonAnimation();
    engine::Routine MovingItem(engine::Transform* item, glm::vec3 target, bool shrink);

protected:
    void OnEnable() override;

private:
    using Step = std::function<void(float)>;
    // Applies `step` at the fraction reached, once per frame, until the length has passed.
    engine::Routine Animate(float length, Step step);
    void SetClickAction(std::function<void()> action);
    void SetDecorations(bool shown);
    std::vector<engine::Transform*> Items() const;

    bool _open = false;
};
