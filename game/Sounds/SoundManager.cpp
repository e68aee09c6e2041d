/*
 * Passes sound requests to the player held in a slot for its type; each call looks the player up
 * anew, so replacing or clearing it takes effect at once.
 */
#include "game/Sounds/SoundManager.h"

#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/ServiceSlot.h"

namespace game {

void SoundManager::SetPlayer(engine::SoundEffectPlayer* player) {
    engine::ServiceSlot<engine::SoundEffectPlayer>::Set(player);
}

engine::SoundEffectPlayer* SoundManager::Player() {
    return engine::ServiceSlot<engine::SoundEffectPlayer>::Get();
}

void SoundManager::Play(std::string_view name, float volume) {
    if (engine::SoundEffectPlayer* player = Player()) player->Play(name, volume);
}

// The muted state isn't kept here: a call without a player is lost, not applied to a later one.
void SoundManager::SetAllMuted(bool muted) {
    engine::SoundEffectPlayer* player = Player();
    if (player == nullptr) return;
    if (muted) {
        player->MuteAll();
    } else {
        player->UnmuteAll();
    }
}

}  // namespace game
