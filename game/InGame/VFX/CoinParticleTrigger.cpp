/*
 * Starts a timed series of particle bursts, asks for a vibration and announces a coin counter
 * update, all from StartCoins. The particle system is looked up on the same object at each enable;
 * without one, the vibration and the event still happen.
 */
#include "game/InGame/VFX/CoinParticleTrigger.h"

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vibration/VibrationService.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Sounds/VibrationManager.h"

namespace game {

void CoinParticleTrigger::OnEnable() {
    _ps = gameObject().GetComponent<engine::ParticleSystem>();
}

void CoinParticleTrigger::StartCoins() {
    StartRoutine(EmitBursts());
    if (engine::VibrationService* service = VibrationManager::Service()) {
        constexpr std::array<engine::VibrationSegment, 3> waveform{{{50, 50}, {50, 50}, {50, 50}}};
        service->VibrateWaveform(waveform, -1, false);
    }
    App().Events().Execute(LevelEvents::OnCoinsUIUpdated);
}

// Six bursts of 3, 18 particles in all, spaced 0.1 s apart.
engine::Routine CoinParticleTrigger::EmitBursts() {
    for (int burst = 0; burst < kBursts; ++burst) {
        if (_ps) _ps->Emit(kParticlesPerBurst);
        co_await engine::WaitForSeconds(kBurstInterval);
    }
}

}  // namespace game
