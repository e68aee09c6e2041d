/*
 * Builds the collider's world box afresh from its transform on each call, and ties its registry
 * entry to being enabled.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderRegistry.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    const Transform& pose = transform();
    // Halved because the box stores half sizes: size 2 at scale 3 gives 3.
    return OrientedBox::FromRotation(pose.TransformPoint(_center), _size * pose.LossyScale() * 0.5f,
                                     pose.Rotation());
}

void BoxCollider::OnEnable() {
    App().Statics<ColliderRegistry>().Add(*this);
}

void BoxCollider::OnDisable() {
    App().Statics<ColliderRegistry>().Remove(*this);
}

}  // namespace engine
