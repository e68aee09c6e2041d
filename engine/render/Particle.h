#pragma once

#include "engine/math/Math.h"

namespace engine {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float size{1.0f};
    Color color;
    // Seconds since it was emitted; it dies when age reaches lifetime.
    float age{0.0f};
    float lifetime{1.0f};
};

}  // namespace engine
