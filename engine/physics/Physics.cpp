/*
 * Answers ray and box queries by testing the registered colliders one after another, so the cost
 * grows with their number. Both ray queries share one loop and differ only in the callback they
 * give it: one keeps the nearest hit, the other gathers them all. World boxes are rebuilt during
 * each query, so a moved object is seen at its new pose.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {
namespace {

const std::vector<BoxCollider*>& Colliders() {
    return Application::Current().Statics<ColliderRegistry>().Colliders();
}

// Calls `onHit` for each collider the ray meets within maxDistance, in creation order.
template <class OnHit>
void CastAgainstAll(const Ray& ray, float maxDistance, LayerMask mask, OnHit&& onHit) {
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is rejected along with zero.
    if (!(length > 0.0f) || maxDistance < 0.0f) return;
    // With a unit direction, distances are in world units: direction (0, 0, 5) meets a face 10
    // away at 10, not 2.
    const Ray unit{ray.origin, ray.direction / length};
    for (BoxCollider* collider : Colliders()) {
        if (!mask.Includes(collider->gameObject().Layer())) continue;
        const auto entry = collider->WorldBox().Raycast(unit);
        if (!entry || entry->distance > maxDistance) continue;
        onHit(RaycastHit{unit.GetPoint(entry->distance), entry->distance, entry->normal, collider,
                         &collider->gameObject()});
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> nearest;
    CastAgainstAll(ray, maxDistance, mask, [&](const RaycastHit& hit) {
        // The strict comparison lets the earlier collider win a tie, as the loop runs in creation
        // order.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    CastAgainstAll(ray, maxDistance, mask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    // The sort must be stable to keep creation order among equal distances.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<BoxCollider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                              const Quaternion& orientation, LayerMask mask,
                                              int maxResults) {
    std::vector<BoxCollider*> found;
    const OrientedBox query = OrientedBox::FromRotation(center, halfExtents, orientation);
    for (BoxCollider* collider : Colliders()) {
        // Tested before adding, so a limit of zero or less returns nothing.
        if (static_cast<int>(found.size()) >= maxResults) break;
        if (!mask.Includes(collider->gameObject().Layer())) continue;
        if (query.Overlaps(collider->WorldBox())) found.push_back(collider);
    }
    return found;
}

}  // namespace engine
