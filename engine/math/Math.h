#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The engine's frame is left-handed with y up; the matrices are plain GLM.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r{1.0f};
    float g{1.0f};
    float b{1.0f};
    float a{1.0f};

    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees (each in 0..360) of a rotation; inverse of EulerToQuaternion.
Vector3 QuaternionToEuler(const Quaternion& rotation);

}  // namespace engine
