/*
 * Plays and stops the three particle systems of a finished level as one group. Both loops skip a
 * reference that is null, so a scene may set just some of them.
 */
#include "game/InGame/VFX/LevelFinishVFX.h"

#include "engine/render/ParticleSystem.h"
#include "game/Player/ComfortSettings.h"

namespace game {

void LevelFinishVFX::SetParticleSystems(engine::ParticleSystem* main,
                                        engine::ParticleSystem* leftFireworks,
                                        engine::ParticleSystem* rightFireworks) {
    _mainParticleSystem = main;
    _leftFireworks = leftFireworks;
    _rightFireworks = rightFireworks;
}

void LevelFinishVFX::StartVFX() {
    // Confetti and fireworks are all motion and tell nothing the win screen does not.
    if (ComfortSettings::Current().reduceMotion) return;
    for (engine::ParticleSystem* system :
         {_mainParticleSystem.Get(), _leftFireworks.Get(), _rightFireworks.Get()}) {
        if (system != nullptr) system->Play();
    }
}

// Does not ask for the reduced-motion setting as StartVFX does, so effects already playing can
// still be stopped after the player turns that setting on.
void LevelFinishVFX::StopVFX() {
    for (engine::ParticleSystem* system :
         {_mainParticleSystem.Get(), _leftFireworks.Get(), _rightFireworks.Get()}) {
        if (system == nullptr) continue;
        system->Clear();
        system->Stop();
    }
}

}  // namespace game
