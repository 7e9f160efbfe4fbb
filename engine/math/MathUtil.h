#pragma once
// Small maths helpers with the engine's conventions: Euler angles in degrees applied Z, then
// X, then Y; angles read back in 0…360.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Maps any angle into [0, 360).
float NormalizeAngle(float degrees);
glm::vec3 NormalizeEuler(glm::vec3 degrees);

glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);  // each component in [0, 360)

}  // namespace engine
