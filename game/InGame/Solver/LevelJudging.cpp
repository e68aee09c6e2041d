/*
 * Spreads the judging of one level over repeated calls: the first Step proves it and prepares the
 * measuring, which later calls advance until measures and band complete the verdict.
 */
#include "game/InGame/Solver/LevelJudging.h"

#include <utility>

namespace game {

LevelJudging::LevelJudging(std::shared_ptr<const LevelData> level, int carefulPlayOuts,
                           std::uint64_t seed)
    : _level(std::move(level)), _carefulPlayOuts(carefulPlayOuts), _seed(seed) {}

bool LevelJudging::Step() {
    if (_done) return true;
    if (!_proved) {
        _proved = true;
        _verdict = LevelVerdict::Prove(*_level);
        // Without a proven solution the judging ends here, and nothing is measured.
        _done = _verdict.outcome != SolveOutcome::Solved;
        if (!_done) {
            _problem.emplace(LevelProblem::Build(*_level->RoomData(), *_level->DataSetOne()));
            _measuring = std::make_unique<LevelMeasuring>(*_problem, _carefulPlayOuts, _seed);
        }
        return _done;
    }
    if (!_measuring->Step()) return false;
    _verdict.measures = _measuring->Result();
    // The band is derived from the measures, so they must be stored first.
    _verdict.band =
        LevelBand::Of(*_verdict.measures, static_cast<int>(_level->DataSetOne()->Items().size()));
    _done = true;
    return true;
}

}  // namespace game
