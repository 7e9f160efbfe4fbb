/*
 * Turns the element a little each frame, scaled by the frame time so that the speed does not
 * follow the frame rate.
 */
#include "app/ui/misc/LoadingAnimation.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

namespace {
constexpr float kDegreesPerSecond = 60;
}

// Linear and not clamped: 5 in 0..10 becomes 50 in 0..100, and 12 becomes 120. fromMin and fromMax
// must differ.
float LoadingAnimation::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

void LoadingAnimation::Update() {
    const float degrees = -kDegreesPerSecond * world().time().deltaTime;
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
