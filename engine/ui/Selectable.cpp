#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors = c;
    ApplyTint();
}

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_ && hovers_ > 0) return State::Pressed;
    if (hovers_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = target_.get();
    if (!g) return;
    switch (state()) {
        case State::Normal: g->SetTint(colors.normal); break;
        case State::Highlighted: g->SetTint(colors.highlighted); break;
        case State::Pressed: g->SetTint(colors.pressed); break;
        case State::Disabled: g->SetTint(colors.disabled); break;
    }
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    hovers_ = 0;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++hovers_;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovers_ = hovers_ > 0 ? hovers_ - 1 : 0;
    ApplyTint();
}

}  // namespace engine
