/*
 * Runs the folding menu as a two-state switch whose click action is swapped on each change. Init
 * finds the parts and must run first; OpenButtons and CloseButton then set the state at once and
 * start a routine that moves the items and turns the icon. That routine blocks the menu button
 * while it runs, and a fold hides the items at its end before raising onFolded. ShowFolded resets
 * the state without raising the event.
 */
#include "app/surface/IngameExtraButtons.h"

#include "app/surface/ButtonInGameDisplay.h"
#include "app/ui/misc/ScreenInches.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

ButtonInGameDisplay* Display(const engine::Transform* item) {
    return item ? item->gameObject().GetComponent<ButtonInGameDisplay>() : nullptr;
}

}  // namespace

// Read afresh from the holder on each call, so added or removed children are picked up; before
// Init has found the holder the list is empty.
std::vector<engine::Transform*> IngameExtraButtons::Items() const {
    std::vector<engine::Transform*> items;
    if (!_buttonHolder) return items;
    for (const auto& child : _buttonHolder->gameObject().children()) items.push_back(&child->transform());
    return items;
}

engine::Routine IngameExtraButtons::Init() {
    engine::GameObject& self = gameObject();
    if (engine::GameObject* holder = engine::ObjectSearch::Find(self, "ButtonHolder")) _buttonHolder = &holder->transform();
    if (engine::GameObject* icon = engine::ObjectSearch::Find(self, "ButtonImage")) _image = engine::RectTransform::Of(*icon);
    _backgroundImage = self.parent();
    if (_backgroundImage) {
        _extraDown = engine::ObjectSearch::Child(*_backgroundImage, "Down Extra");
        _extraUp = engine::ObjectSearch::Child(*_backgroundImage, "Up Extra");
        _closeButton = engine::ObjectSearch::Child(*_backgroundImage, "CloseButton");
    }
    SetClickAction([this] { OpenButtons(); });
    const float dpi = ScreenInches::UnitsPerInch(*this);
    if (engine::RectTransform* rect = engine::RectTransform::Of(self)) {
        // Sizes are in inches, turned into units here: 0.4 inch at 200 units per inch gives a
        // square of 80 units, placed at (-40, 40).
        rect->SetSizeDelta(glm::vec2(_size * dpi));
        rect->SetAnchoredPosition({-0.5f * _size * dpi, 0.5f * _size * dpi});
    }
    for (engine::Transform* item : Items())
        if (auto* button = item->gameObject().GetComponent<engine::Button>())
            button->onClick.AddListener([this] { CloseButton(); });
    co_await engine::Wait::EndOfFrame();
}

void IngameExtraButtons::OnEnable() {
    AudioButton::OnEnable();
    // The icon is unset until Init has run; only the base class's work is done then.
    if (!_image) return;
    SetClickAction([this] { OpenButtons(); });
    SetInteractable(true);
    _image->transform().SetLocalEulerAngles({0, 0, 0});
}

void IngameExtraButtons::SetClickAction(std::function<void()> action) {
    // Clears every listener, so a tap has one action, either open or close. A listener added to
    // this onClick from elsewhere is lost at the next state change.
    onClick.RemoveAllListeners();
    onClick.AddListener(std::move(action));
}

void IngameExtraButtons::SetButtonsState(bool state) {
    for (engine::Transform* item : Items()) {
        const ButtonInGameDisplay* display = Display(item);
        // An item marked skip stays hidden even when the menu opens; one without a
        // ButtonInGameDisplay simply follows the state.
        item->gameObject().SetActive(state && !(display && display->skip));
    }
}

// Leaves the items themselves alone: the caller hides them with SetButtonsState(false).
void IngameExtraButtons::ShowFolded() {
    StopRoutine(_currentAnimation);
    SetClickAction([this] { OpenButtons(); });
    _open = false;
    SetDecorations(false);
    SetInteractable(true);
    if (_image) _image->transform().SetLocalEulerAngles({0, 0, 0});
}

void IngameExtraButtons::SetDecorations(bool shown) {
    for (engine::GameObject* decoration : {_extraUp, _closeButton, _extraDown})
        if (decoration) decoration->SetActive(shown);
}

void IngameExtraButtons::OpenButtons() {
    SetButtonsState(true);
    StopRoutine(_currentAnimation);
    SetClickAction([this] { CloseButton(); });
    _open = true;
    _currentAnimation = StartRoutine(OpenButtonAnimation());
    SetDecorations(true);
}

void IngameExtraButtons::CloseButton() {
    StopRoutine(_currentAnimation);
    SetClickAction([this] { OpenButtons(); });
    _open = false;
    _currentAnimation = StartRoutine(CloseButtonAnimation());
    SetDecorations(false);
}

engine::Routine IngameExtraButtons::Animate(float length, Step step) {
    float t = 0;
    while (true) {
        // Called before the end test, so the step sees 0 first and exactly 1 last. At a frame time
        // of 0.02 t grows by 0.006; a length of 0.1 is passed after 17 waits at 0.102, which is
        // clamped to 1. _speedAnimation must be above 0 or the loop never ends.
        step(std::clamp(t / length, 0.0f, 1.0f));
        if (t > length) break;
        const float frame = world().time().deltaTime * _speedAnimation;
        t += frame;
        co_await engine::Wait::Seconds(frame);
    }
}

engine::Routine IngameExtraButtons::OpenButtonAnimation() {
    SetInteractable(false);
    const float step = (_size + kGapInches) * ScreenInches::UnitsPerInch(*this);
    int k = 0;
    for (engine::Transform* item : Items()) {
        const ButtonInGameDisplay* display = Display(item);
        if (!display || display->skip) continue;
        // Counts only the buttons shown, so a skipped one leaves no gap: if the second of three is
        // skipped, the third moves to 2 steps, one inch up at the default size.
        ++k;
        StartRoutine(MovingItem(item, {0, step * static_cast<float>(k), 0}, false));
    }
    // Starts at the present angle, so an icon caught at 20° turns only the remaining 25°.
    const float from = _image ? _image->transform().localEulerAngles().z : 0;
    const Step turn = [this, from](float f) {
        if (_image) _image->transform().SetLocalEulerAngles({0, 0, from + (kTurnDegrees - from) * f});
    };
    engine::Routine turning = Animate(kMenuLength, turn);
    co_await turning;
    co_await engine::Wait::NextFrame();
    SetInteractable(true);
}

engine::Routine IngameExtraButtons::CloseButtonAnimation() {
    SetInteractable(false);
    for (engine::Transform* item : Items()) {
        ButtonInGameDisplay* display = Display(item);
        if (display) display->CloceInfo();
        // Unlike the unfolding, this takes in every item, skipped ones too, so all end at the
        // holder's origin with scale 0.
        StartRoutine(MovingItem(item, {0, 0, 0}, true));
    }
    const float from = _image ? _image->transform().localEulerAngles().z : 0;
    const Step turn = [this, from](float f) {
        if (_image) _image->transform().SetLocalEulerAngles({0, 0, from * (1 - f)});
    };
    engine::Routine turning = Animate(kMenuLength, turn);
    co_await turning;
    co_await engine::Wait::NextFrame();
    // Hiding waits for the turn, whose length of 0.15 outlasts the items' 0.1, so they have shrunk
    // away by now.
    SetButtonsState(false);
    SetInteractable(true);
    // Raised last, so listeners find the items hidden and the menu button usable again.
    onFolded.Invoke();
}

engine::Routine IngameExtraButtons::MovingItem(engine::Transform* item, glm::vec3 target, bool shrink) {
    // Position continues from where the item stands, while scale runs its full range, 0 to 1 or
    // back.
    const glm::vec3 start = item->localPosition();
    const glm::vec3 from = shrink ? glm::vec3(1) : glm::vec3(0);
    const glm::vec3 to = shrink ? glm::vec3(0) : glm::vec3(1);
    const Step move = [item, start, target, from, to](float f) {
        item->SetLocalPosition(start + (target - start) * f);
        item->SetLocalScale(from + (to - from) * f);
    };
    engine::Routine moving = Animate(kItemLength, move);
    co_await moving;
}
