/*
 * Sends the button's notification and slides its label by moving the left and right offsets. Each
 * slide is a routine held in _animation, and the old one is stopped before another starts, so two
 * do not pull at the label together.
 */
#include "app/surface/ButtonInGameDisplay.h"

#include "app/ui/misc/ScreenInches.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void ButtonInGameDisplay::Awake() {
    if (engine::GameObject* label = engine::ObjectSearch::Find(gameObject(), "Image"))
        _buttonInfo = engine::RectTransform::Of(*label);
    // Notify is virtual, so a press runs the override of a derived button.
    if (engine::Button* own = button()) own->onClick.AddListener([this] { Notify(); });
}

engine::Button* ButtonInGameDisplay::button() const { return GetComponent<engine::Button>(); }

void ButtonInGameDisplay::Notify() { NotifyRoot(notification, &gameObject(), {}); }

void ButtonInGameDisplay::OnEnable() { SlideOut(); }

void ButtonInGameDisplay::SlideOut() {
    StopRoutine(_animation);
    const float dpi = ScreenInches::UnitsPerInch(*this);
    // The targets are 1 inch and 0.35 + 0.1 = 0.45 inch to the left: at 100 units per inch, -100
    // and -45.
    if (_buttonInfo) _animation = StartRoutine(MoveTextInfo({-dpi, -(size + 0.1f) * dpi}));
    if (skip) gameObject().SetActive(false);
}

void ButtonInGameDisplay::OnDisable() { StopRoutine(_animation); }

void ButtonInGameDisplay::CloceInfo() {
    StopRoutine(_animation);
    if (_buttonInfo && gameObject().activeInHierarchy()) _animation = StartRoutine(MoveTextInfo({0, 0}));
}

engine::Routine ButtonInGameDisplay::MoveTextInfo(glm::vec2 leftRight) {
    engine::RectTransform* label = _buttonInfo;
    if (!label) co_return;
    const float inset = kLabelInsetInches * ScreenInches::UnitsPerInch(*this);
    // Starting from the present offsets lets a slide that interrupts another go on without a jump.
    const glm::vec2 start{label->offsetMin().x, label->offsetMax().x};
    float elapsed = 0;
    // With 0.2 s in all, the label is halfway at 0.05 s and in place at 0.1 s.
    while (elapsed <= kSlideSeconds) {
        // The label arrives halfway through the routine and rests there for the other half.
        const glm::vec2 v = start + (leftRight - start) * std::min(1.0f, 2 * elapsed / kSlideSeconds);
        label->SetOffsetMin({v.x, inset});
        label->SetOffsetMax({v.y, -inset});
        const float frame = world().time().deltaTime;
        co_await engine::Wait::Seconds(frame);
        elapsed += frame;
    }
}
