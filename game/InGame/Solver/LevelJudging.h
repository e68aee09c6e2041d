#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelVerdict.h"

namespace game {

// LevelVerdict::Judge in steps, for a caller that must not wait for the whole of it at once (a
// frame with no thread to hand the work to): the proof is the first step, then each step of the
// measures (LevelMeasuring). The verdict is Judge's with the same arguments.
class LevelJudging {
public:
    LevelJudging(std::shared_ptr<const LevelData> level, int carefulPlayOuts, std::uint64_t seed);

    // One step; true once the verdict is all there.
    bool Step();
    [[nodiscard]] bool Done() const noexcept { return _done; }
    // Whole once Done(); before, the proof's verdict (or none yet).
    [[nodiscard]] const LevelVerdict& Verdict() const noexcept { return _verdict; }

private:
    std::shared_ptr<const LevelData> _level;
    int _carefulPlayOuts;
    std::uint64_t _seed;
    bool _proved{false};
    bool _done{false};
    LevelVerdict _verdict;
    // Built after the proof; the measuring reads the problem it holds.
    std::optional<LevelProblem> _problem;
    std::unique_ptr<LevelMeasuring> _measuring;
};

}  // namespace game
