/*
 * Plays or stops three particle systems together, skipping those that are not set, so a scene can
 * do without some of them.
 */
#include "game/InGame/VFX/LevelFinishVFX.h"

#include "engine/render/ParticleSystem.h"

namespace game {

// Null is allowed for each of the three, and a later call replaces the whole set.
void LevelFinishVFX::SetParticleSystems(engine::ParticleSystem* main,
                                        engine::ParticleSystem* leftFireworks,
                                        engine::ParticleSystem* rightFireworks) {
    _mainParticleSystem = main;
    _leftFireworks = leftFireworks;
    _rightFireworks = rightFireworks;
}

void LevelFinishVFX::StartVFX() {
    for (engine::ParticleSystem* system :
         {_mainParticleSystem.Get(), _leftFireworks.Get(), _rightFireworks.Get()}) {
        if (system != nullptr) system->Play();
    }
}

void LevelFinishVFX::StopVFX() {
    // The same three as in StartVFX; a system added to one list belongs in the other too.
    for (engine::ParticleSystem* system :
         {_mainParticleSystem.Get(), _leftFireworks.Get(), _rightFireworks.Get()}) {
        if (system == nullptr) continue;
        system->Clear();
        system->Stop();
    }
}

}  // namespace game
