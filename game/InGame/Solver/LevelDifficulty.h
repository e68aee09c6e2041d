#pragma once

#include <cstdint>
#include <vector>

#include "game/InGame/Solver/LevelProblem.h"

namespace game {

// How hard a level is for a player without a plan. A play-out puts the items in a random order,
// each on a random one of the cells where it fits among those placed before it; it reaches a
// dead end when an item has nowhere left to go. The difficulty is the number of drops such a
// player makes on average to win, starting over after each dead end: total drops over all
// play-outs divided by the play-outs won. A level with no dead end costs one drop per item;
// every dead end adds the drops wasted before it.
struct LevelDifficulty {
    int playOuts{0};
    int deadEnds{0};
    std::int64_t drops{0};

    // Seeded, so the same level always gives the same figures.
    [[nodiscard]] static LevelDifficulty Estimate(const LevelProblem& problem, int playOuts,
                                                  std::uint64_t seed);

    [[nodiscard]] double DeadEndRate() const noexcept;
    // With no play-out won it is the drops of all play-outs, a lower bound.
    [[nodiscard]] double Difficulty() const noexcept;
    [[nodiscard]] bool NoneWon() const noexcept { return playOuts > 0 && deadEnds == playOuts; }
};

// How much of the room's surfaces a solution covers: cells that can show a floor face (the floor
// and the tops of solid furniture) and cells that can show a wall face, free of fixed objects.
struct LevelFill {
    double cells{0.0};  // either kind
    double floor{0.0};
    double wall{0.0};

    // `choice` holds a candidate per item, -1 for items left out.
    [[nodiscard]] static LevelFill Of(const LevelProblem& problem, const std::vector<int>& choice);
};

}  // namespace game
