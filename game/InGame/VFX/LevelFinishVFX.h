#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The win's fireworks: a main burst of confetti and a firework on each side.
class LevelFinishVFX final : public engine::Component {
public:
    // Scene settings.
    void SetParticleSystems(engine::ParticleSystem* main, engine::ParticleSystem* leftFireworks,
                            engine::ParticleSystem* rightFireworks);

    void StartVFX();
    // Clears and stops every system.
    void StopVFX();

private:
    engine::Ref<engine::ParticleSystem> _mainParticleSystem;
    engine::Ref<engine::ParticleSystem> _leftFireworks;
    engine::Ref<engine::ParticleSystem> _rightFireworks;
};

}  // namespace game
