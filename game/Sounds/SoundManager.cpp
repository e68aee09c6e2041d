#include "game/Sounds/SoundManager.h"

#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/Application.h"

namespace game {
namespace {
struct Slot {
    engine::SoundEffectPlayer* player{nullptr};
};

Slot& CurrentSlot() {
    return engine::Application::Current().Statics<Slot>();
}
}  // namespace

void SoundManager::SetPlayer(engine::SoundEffectPlayer* player) {
    CurrentSlot().player = player;
}

engine::SoundEffectPlayer* SoundManager::Player() {
    return CurrentSlot().player;
}

void SoundManager::Play(std::string_view name, float volume) {
    if (engine::SoundEffectPlayer* player = Player()) player->Play(name, volume);
}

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
