#pragma once

namespace game {

// How a level ended, as the level-finish event reports it.
enum class LevelResult : int { Win = 0, Lose = 1 };

}  // namespace game
