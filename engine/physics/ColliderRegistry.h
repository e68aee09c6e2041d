#pragma once

#include <vector>

namespace engine {

class BoxCollider;

// The colliders of one application that queries can hit, in creation order.
// Kept in Application::Statics; colliders add and remove themselves as they are
// enabled and disabled, so a query never walks the scene.
class ColliderRegistry {
public:
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // Valid until a collider is next enabled or disabled.
    [[nodiscard]] const std::vector<BoxCollider*>& Colliders() const noexcept { return _colliders; }

private:
    std::vector<BoxCollider*> _colliders;  // ascending instance id, which is creation order
};

}  // namespace engine
