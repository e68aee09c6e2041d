/*
 * Keeps the pointers sorted by instance id, so both adding and removing find their place by binary
 * search.
 */
#include "engine/physics/ColliderRegistry.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"

namespace engine {
namespace {
bool CreatedBefore(const BoxCollider* a, const BoxCollider* b) {
    return a->InstanceId() < b->InstanceId();
}
}  // namespace

void ColliderRegistry::Add(BoxCollider& collider) {
    const auto at =
        std::lower_bound(_colliders.begin(), _colliders.end(), &collider, CreatedBefore);
    // Adding a collider that is already listed changes nothing, so no query meets it twice.
    if (at != _colliders.end() && *at == &collider) return;
    _colliders.insert(at, &collider);
}

void ColliderRegistry::Remove(BoxCollider& collider) {
    const auto at =
        std::lower_bound(_colliders.begin(), _colliders.end(), &collider, CreatedBefore);
    // Removing an absent collider does nothing.
    if (at != _colliders.end() && *at == &collider) _colliders.erase(at);
}

}  // namespace engine
