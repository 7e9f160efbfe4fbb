#pragma once
// The three buttons of the bottom bar (home, create, profile) as the screen manager handles
// them together: their listeners replaced as one, their interactable state, and the selection
// look: each button's child "Image" shows the sprite "Sprites/" + its object's name +
// "_Selected" or "_Deselected", and its child "Text" the matching colour. A sprite that is not
// found keeps the picture the image had. Missing buttons are skipped.
#include <glm/vec4.hpp>

#include <array>
#include <functional>

namespace engine {
class Button;
}

class LowerBarButtons {
public:
    using Action = std::function<void()>;

    LowerBarButtons(engine::Button* home, engine::Button* create, engine::Button* profile)
        : buttons_{home, create, profile} {}

    // Removes every listener of the three and gives each its one action.
    void Rewire(Action onHome, Action onCreate, Action onProfile);
    void SetInteractable(bool state);
    void Select(const engine::Button* selected, glm::vec4 selectedText, glm::vec4 deselectedText);

private:
    static void Show(engine::Button& button, bool selected, glm::vec4 textColor);

    std::array<engine::Button*, 3> buttons_;
};
