/*
 * Moves a coin in a straight line with quadratic easing; Awake disables the component, InitCoin
 * starts the delay, and Update runs once the routine enables it again.
 */
#include "app/ui/misc/CoinAnimation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {
constexpr float kArrivalDistance = 4;  // world units
}

void CoinAnimation::Awake() {
    _rect = engine::RectTransform::Of(gameObject());
    // The flight starts from the position at creation, so a coin moved later jumps back here when
    // it takes off.
    _initialPosition = transform().position();
    SetEnabled(false);
}

void CoinAnimation::InitCoin(glm::vec3 target, float delay) {
    _targetPosition = target;
    StartRoutine(StartAfter(delay));
}

engine::Routine CoinAnimation::StartAfter(float delay) {
    co_await engine::Wait::Seconds(delay);
    SetEnabled(true);
}

void CoinAnimation::Update() {
    _elapsed += world().time().deltaTime * speed;
    if (glm::distance(transform().position(), _targetPosition) < kArrivalDistance) {
        SetEnabled(false);
        world().Destroy(gameObject());
        return;
    }
    // With speed 2 and timeNeeded 2, half a second gives _elapsed 1, t 0.5 and a quarter of the
    // way.
    const float t = std::clamp(_elapsed / timeNeeded, 0.0f, 1.0f);
    transform().SetPosition(_initialPosition + (_targetPosition - _initialPosition) * (t * t));
}
