#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

}  // namespace engine
