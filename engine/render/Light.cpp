/*
 * Lists a light with its application while it is enabled, and reads its direction off the
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveComponents.h"

namespace engine {

Vector3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

void Light::OnEnable() {
    LiveComponents<Light>::Of(App()).Add(*this);
}

void Light::OnDisable() {
    LiveComponents<Light>::Of(App()).Remove(*this);
}

// Remove ignores a light that is no longer listed, so coming after OnDisable does no harm.
void Light::OnDestroy() {
    LiveComponents<Light>::Of(App()).Remove(*this);
}

}  // namespace engine
