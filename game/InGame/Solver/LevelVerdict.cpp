/*
 * Decides whether a level can be finished and words the answer. Prove runs the solver once and
 * copies its result into a verdict; Judge drives a LevelJudging to its end and takes the verdict
 * from there. Refusal and Summary only read the stored fields, so they can be called at any time
 * after that.
 */
#include "game/InGame/Solver/LevelVerdict.h"

#include <cstdio>
#include <utility>

#include "game/Content/ContentText.h"
#include "game/InGame/Solver/LevelJudging.h"
#include "game/InGame/Solver/LevelProblem.h"

namespace game {

// Mixes in one byte at a time, so the order of the characters counts; the product wraps modulo
// 2^64, which unsigned arithmetic allows. The cast to unsigned char gives bytes above 127 the same
// seed whether plain char is signed or not.
std::uint64_t LevelVerdict::SeedOf(std::string_view levelId) noexcept {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : levelId) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

LevelVerdict LevelVerdict::Prove(const LevelData& level) {
    LevelVerdict verdict;
    // Without a room or an item set there is nothing to search, and the verdict keeps its default
    // outcome, Unknown.
    if (!level.RoomData() || !level.DataSetOne()) return verdict;
    const LevelProblem problem = LevelProblem::Build(*level.RoomData(), *level.DataSetOne());
    // One solution is proof enough, so the search need not count more.
    const LevelSolver solver(problem,
                             LevelSolver::Limits{.nodeLimit = 2'000'000, .solutionCap = 1});
    const SolveResult result = solver.Solve();
    verdict.outcome = result.outcome;
    verdict.nodes = result.nodes;
    verdict.solution = result.choice;
    // The solver reports item indexes into the local problem; they become names here because the
    // problem is gone once this returns.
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

LevelVerdict LevelVerdict::Judge(const LevelData& level, int carefulPlayOuts, std::uint64_t seed) {
    // Borrowed for the call: the aliasing pointer owns nothing.
    LevelJudging judging(std::shared_ptr<const LevelData>(std::shared_ptr<void>(), &level),
                         carefulPlayOuts, seed);
    // Step does its work inside the condition and returns false when done; the verdict is read
    // only then.
    while (!judging.Step()) {
    }
    return judging.Verdict();
}

std::string LevelVerdict::Summary() const {
    char figures[200] = "";
    switch (outcome) {
        case SolveOutcome::Unsolvable:
            return "unsolvable: " + ContentText::Joined(conflicting) + " cannot all be placed";
        case SolveOutcome::Unknown:
            return "unknown: the solver gave up after " + std::to_string(nodes) + " tries";
        case SolveOutcome::Solved:
            break;
    }
    // A verdict from Prove carries no measures, so there are no figures to print.
    if (!measures) return "solvable";
    const LevelMeasures& m = *measures;
    std::string needs;
    for (const auto& [mechanic, letter] :
         {std::pair{Mechanic::Turn, 'T'}, std::pair{Mechanic::Hole, 'H'},
          std::pair{Mechanic::Surface, 'S'}, std::pair{Mechanic::TallAgainstWall, 'W'}}) {
        // A needed mechanic shows its letter, one left undecided a question mark, and one not
        // needed a dash: "T-?-" means turning is needed and surfaces are unsure.
        needs += m.Needs(mechanic) ? letter : (m.unsure & Bit(mechanic)) != 0 ? '?' : '-';
    }
    // The stuck and doom rates are fractions, so 0.25 prints as 25%. The size argument cuts an
    // overlong line instead of overrunning the buffer; the band is appended afterwards, outside
    // that limit.
    std::snprintf(figures, sizeof figures,
                  "solvable: log10 solutions %s%.2f, decisions %.2f, stuck %.0f%%, doom %.0f%%, "
                  "needs %s, difficulty %.2f",
                  m.solutionsExact ? "" : "~", m.log10Solutions, m.decisions,
                  100.0 * m.carefulStuckRate, 100.0 * m.firstDropDoom, needs.c_str(),
                  m.Difficulty());
    return std::string(figures) + (band ? ", band " + band->Text() : "");
}

}  // namespace game
