#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A burst of coin particles with a buzz that brings the coin counter up to date; for scene
// animations and controls to call.
class CoinParticleTrigger final : public engine::Component {
public:
    static constexpr int kBursts = 6;
    static constexpr int kParticlesPerBurst = 3;
    static constexpr float kBurstInterval = 0.1f;

    void StartCoins();

protected:
    void OnEnable() override;

private:
    engine::Routine EmitBursts();

    engine::Ref<engine::ParticleSystem> _ps;
};

}  // namespace game
