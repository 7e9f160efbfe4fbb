#pragma once
// A coin icon that flies to a target, accelerating, and is gone when it gets there. It stays put
// from its creation until InitCoin names the target and the delay has passed.
#include "app/base/SequinElement.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

class CoinAnimation : public SequinElement {
public:
    explicit CoinAnimation(float pace = 2, float seconds = 2)
        : SequinElement(engine::kUpdate), speed(pace), timeNeeded(seconds) {}

    float speed;
    float timeNeeded;  // seconds

    // The world position to fly to; the flight starts after `delay` seconds.
    void InitCoin(glm::vec3 target, float delay);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine StartAfter(float delay);

    glm::vec3 _targetPosition{0};
    glm::vec3 _initialPosition{0};
    engine::RectTransform* _rect = nullptr;
    float _elapsed = 0;
};
