#pragma once

#include <memory>
#include <vector>

#include "game/InGame/Levels/LevelData.h"

namespace game {

// The levels in playing order: index 0 is played at level number 1.
class LevelList {
public:
    LevelList() = default;
    explicit LevelList(std::vector<std::shared_ptr<const LevelData>> levels)
        : _levels(std::move(levels)) {}

    [[nodiscard]] const std::vector<std::shared_ptr<const LevelData>>& Levels() const noexcept {
        return _levels;
    }

private:
    std::vector<std::shared_ptr<const LevelData>> _levels;
};

}  // namespace game
