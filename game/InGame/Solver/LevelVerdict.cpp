#include "game/InGame/Solver/LevelVerdict.h"

#include "game/Content/ContentText.h"
#include "game/InGame/Solver/LevelProblem.h"

namespace game {

LevelVerdict LevelVerdict::Prove(const LevelData& level) {
    LevelVerdict verdict;
    if (!level.RoomData() || !level.DataSetOne()) return verdict;
    const LevelProblem problem = LevelProblem::Build(*level.RoomData(), *level.DataSetOne());
    const LevelSolver solver(problem,
                             LevelSolver::Limits{.nodeLimit = 2'000'000, .solutionCap = 1});
    const SolveResult result = solver.Solve();
    verdict.outcome = result.outcome;
    verdict.nodes = result.nodes;
    if (result.outcome == SolveOutcome::Unsolvable) {
        for (const int item : solver.ConflictingItems())
            verdict.conflicting.push_back(problem.Items()[static_cast<std::size_t>(item)].name);
    }
    return verdict;
}

std::string LevelVerdict::Refusal() const {
    switch (outcome) {
        case SolveOutcome::Solved:
            return "";
        case SolveOutcome::Unsolvable:
            return "the level cannot be finished: " + ContentText::Joined(conflicting) +
                   " cannot all be placed";
        case SolveOutcome::Unknown:
            break;
    }
    return "the level is too large to prove that it can be finished";
}

}  // namespace game
