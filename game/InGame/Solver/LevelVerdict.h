#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Solver/LevelBand.h"
#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// Whether a level can be won, as `nook check` proves it: for a level from a link or the editor,
// which no checker has seen.
struct LevelVerdict {
    SolveOutcome outcome{SolveOutcome::Unknown};
    // For an unsolvable level: names of items that cannot all be placed together.
    std::vector<std::string> conflicting;
    std::int64_t nodes{0};
    // For a solved level: the cells of the first solution found, by item (candidate indexes of
    // the level's LevelProblem).
    std::vector<int> solution;
    // Only when judged and solved: the measures `nook check --report` shows, and the band.
    std::optional<LevelMeasures> measures;
    std::optional<LevelBand> band;

    // Play-outs are seeded by the level's id, so a level's figures change only with the level.
    [[nodiscard]] static std::uint64_t SeedOf(std::string_view levelId) noexcept;
    [[nodiscard]] static LevelVerdict Prove(const LevelData& level);
    // Proved, and when solved, measured from `carefulPlayOuts` seeded play-outs.
    [[nodiscard]] static LevelVerdict Judge(const LevelData& level, int carefulPlayOuts,
                                            std::uint64_t seed);
    // Empty when solved; otherwise a sentence for the player saying why the level is refused.
    [[nodiscard]] std::string Refusal() const;
    // One line: "solvable: ...measures... band ...", "unsolvable: A and B cannot all be placed",
    // "unknown: ...".
    [[nodiscard]] std::string Summary() const;
};

}  // namespace game
