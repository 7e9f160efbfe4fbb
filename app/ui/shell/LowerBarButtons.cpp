/*
 * Applies each change to three button pointers held in the fixed order home, create, profile, any
 * of which may be null. Rewire pairs actions with buttons by index, so its array must keep the
 * constructor's order.
 */
#include "app/ui/shell/LowerBarButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LowerBarButtons::Rewire(Action onHome, Action onCreate, Action onProfile) {
    std::array<Action, 3> actions{std::move(onHome), std::move(onCreate), std::move(onProfile)};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]) continue;
        buttons_[i]->onClick.RemoveAllListeners();
        // An empty action leaves its button with no listener at all, since the old ones are
        // already gone.
        if (actions[i]) buttons_[i]->onClick.AddListener(std::move(actions[i]));
    }
}

void LowerBarButtons::SetInteractable(bool state) {
    for (engine::Button* button : buttons_)
        if (button) button->SetInteractable(state);
}

// Every button is first drawn deselected, then the match is drawn selected. A null `selected`, or
// a button outside the bar, therefore leaves all three deselected.
void LowerBarButtons::Select(const engine::Button* selected, glm::vec4 selectedText, glm::vec4 deselectedText) {
    for (engine::Button* button : buttons_)
        if (button) Show(*button, false, deselectedText);
    for (engine::Button* button : buttons_)
        if (button && button == selected) Show(*button, true, selectedText);
}

void LowerBarButtons::Show(engine::Button& button, bool selected, glm::vec4 textColor) {
    engine::GameObject& object = button.gameObject();
    if (auto* image = engine::ObjectSearch::FindComponent<engine::Image>(object, "Image"))
        image->SetSpriteByName("Sprites/" + object.name() + (selected ? "_Selected" : "_Deselected"));
    if (auto* text = engine::ObjectSearch::FindComponent<engine::Text>(object, "Text")) text->SetColor(textColor);
}
