#pragma once

#include <string_view>

namespace engine {
class SoundEffectPlayer;
}

namespace game {

// The sound-effect manager of the running application. The scene hands it the
// platform's effect player and takes it back before the player goes away;
// until then (tests, a run without audio) playing does nothing. Kept per
// application, so each application - each test - starts without one.
class SoundManager {
public:
    SoundManager() = delete;

    // Not owned; null to take it back.
    static void SetPlayer(engine::SoundEffectPlayer* player);
    [[nodiscard]] static engine::SoundEffectPlayer* Player();
    // Plays `name` at `volume` (0..1) on the player, if there is one.
    static void Play(std::string_view name, float volume);
    // Mutes or unmutes everything the game plays (effects and interface sounds share a player).
    static void SetAllMuted(bool muted);
};

}  // namespace game
