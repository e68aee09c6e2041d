#pragma once

#include "engine/core/Ref.h"
#include "game/Base/SingletonBehaviour.h"

namespace game {

class LevelManager;

// Holds the scene's level manager for code that reaches it through this singleton.
class GameplayManager final : public SingletonBehaviour<GameplayManager> {
public:
    [[nodiscard]] game::LevelManager* LevelManager() const noexcept { return _levelManager.Get(); }
    void SetLevelManager(engine::Ref<game::LevelManager> levelManager) {
        _levelManager = std::move(levelManager);
    }

private:
    engine::Ref<game::LevelManager> _levelManager;
};

}  // namespace game
