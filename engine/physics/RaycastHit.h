#pragma once

#include "engine/math/Math.h"

namespace engine {

class BoxCollider;
class GameObject;

// Where a ray met a collider. The pointers stay valid until the end of the frame.
struct RaycastHit {
    Vector3 point{0.0f};
    float distance{0.0f};
    // Outward normal of the face the ray entered through.
    Vector3 normal{0.0f};
    BoxCollider* collider{nullptr};
    GameObject* gameObject{nullptr};
};

}  // namespace engine
