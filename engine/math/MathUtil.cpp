#include "engine/math/MathUtil.h"

#include <cmath>

namespace engine {

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // -1e-9 + 360 rounds to 360
    return a;
}

glm::vec3 NormalizeEuler(glm::vec3 d) {
    return {NormalizeAngle(d.x), NormalizeAngle(d.y), NormalizeAngle(d.z)};
}

glm::quat QuatFromEuler(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of qy * qx * qz: the rotation matrix is Ry Rx Rz, whose (1,2) entry is -sin x.
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float x, y, z;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: fold the whole turn about the view axis into y.
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = 2.0f * std::atan2(q.y, q.w);
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return NormalizeEuler(glm::degrees(glm::vec3(x, y, z)));
}

}  // namespace engine
