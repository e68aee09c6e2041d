#include "engine/math/Math.h"

#include <cmath>

namespace engine {
namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Rounding can leave 360 itself; report it as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(glm::radians(degrees.x), Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(glm::radians(degrees.y), Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(glm::radians(degrees.z), Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
    // Decompose R = Ry * Rx * Rz: the x angle comes from the (2,1) element.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
