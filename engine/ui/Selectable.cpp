/*
 * Keeps the tint of a target graphic in step with the interaction state. Pointer and enable events
 * change the pressed flag or the hover count, then call ApplyTint, which works out the state
 * afresh and either sets its colour at once or starts a routine fading towards it. ApplyTint stops
 * the previous fade first, so two fades never write to the same graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    ApplyTint(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors = c;
    ApplyTint(true);
}

// The order sets the precedence. A press shows while a pointer is still over the widget: sliding
// off gives Normal although pressed_ stays true, and sliding back gives Pressed again.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_ && hovers_ > 0) return State::Pressed;
    if (hovers_ > 0) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Selectable::StateColor() const {
    switch (state()) {
        case State::Normal: return colors.normal;
        case State::Highlighted: return colors.highlighted;
        case State::Pressed: return colors.pressed;
        case State::Disabled: break;
    }
    return colors.disabled;
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = target_.get();
    if (!g) return;
    if (fade_) {
        StopRoutine(fade_);
        fade_ = RoutineHandle();
    }
    const glm::vec4 target = StateColor();
    if (instant || fadeDuration <= 0 || !isActiveAndEnabled() || g->tint() == target) {
        g->SetTint(target);
        return;
    }
    fade_ = StartRoutine(FadeTint(g->tint(), target));
}

Routine Selectable::FadeTint(glm::vec4 from, glm::vec4 to) {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        co_await Wait::NextFrame();
        elapsed += world().time().unscaledDeltaTime;
        // The graphic is fetched again after each wait because it may have been destroyed between
        // frames.
        Graphic* g = target_.get();
        if (!g) co_return;
        // With a fade of 0.1 s and frames of 0.04 s the weights are 0.4, 0.8 and 1; min keeps the
        // last step from overshooting.
        g->SetTint(glm::mix(from, to, std::min(1.0f, elapsed / fadeDuration)));
    }
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    pressed_ = false;
    hovers_ = 0;
    ApplyTint(true);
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
    // OnDisable zeroes the count, so a late exit must not take it below zero.
    hovers_ = hovers_ > 0 ? hovers_ - 1 : 0;
    ApplyTint();
}

}  // namespace engine
