/*
 * Finds pieces that would spoil the look of a solved room, going through the first copy of each
 * kind of item and its candidate drops. One check asks the solver whether the level can still be
 * finished with the item off the floor row; the other needs only pose, anchor and room height.
 * Neither keeps anything between calls.
 */
#include "game/InGame/Solver/LevelLookRules.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "game/InGame/Solver/LevelSolver.h"
#include "game/InGame/Solver/LevelTidiness.h"

namespace game {

std::vector<int> LevelLookRules::HungOnlyAtFloorHeight(const LevelProblem& problem) {
    std::vector<int> items(problem.Items().size());
    std::iota(items.begin(), items.end(), 0);
    const std::vector<std::uint64_t> empty(static_cast<std::size_t>(problem.Words()));
    const LevelSolver solver(problem, {LevelSolver::Limits{}.nodeLimit, 1});
    std::vector<int> refused;
    for (const int item : items) {
        const LevelProblem::Item& data = problem.Items()[static_cast<std::size_t>(item)];
        // An item's kind is the index of its first copy: with kinds 0, 1, 1 item 2 is skipped,
        // since item 1 answers for it.
        if (data.kind != item) continue;
        std::vector<int> copies;
        for (const int copy : items) {
            if (problem.Items()[static_cast<std::size_t>(copy)].kind == data.kind) {
                copies.push_back(copy);
            }
        }
        std::vector<std::pair<int, int>> low;
        std::vector<int> high;
        for (int c = 0; c < static_cast<int>(data.candidates.size()); ++c) {
            const LevelProblem::Candidate& candidate = data.candidates[static_cast<std::size_t>(c)];
            if (LevelTidiness::HangsAtFloorHeight(
                    data.poses[static_cast<std::size_t>(candidate.pose)], candidate)) {
                // The same candidate index is barred for all copies, which relies on copies
                // listing their candidates in the same order.
                for (const int copy : copies) low.emplace_back(copy, c);
            } else {
                high.push_back(c);
            }
        }
        if (low.empty()) continue;
        // Every copy off the floor row first; failing that, one copy off it is enough (the
        // others may hang low): one try per place it could take.
        bool raised = solver.Solve(items, empty, low).outcome == SolveOutcome::Solved;
        // With a single copy the first search has already covered its higher places, so only
        // several copies need this second look.
        if (!raised && copies.size() > 1) {
            std::vector<int> rest = items;
            rest.erase(std::find(rest.begin(), rest.end(), item));
            for (std::size_t h = 0; h < high.size() && !raised; ++h) {
                // The item counts as placed: its cells start out filled and rest leaves it out.
                raised = solver.Solve(rest, problem.Cells(item, high[h])).outcome ==
                         SolveOutcome::Solved;
            }
        }
        // An Unknown outcome leaves raised false too, so an item the search could not settle is
        // listed.
        if (!raised) refused.push_back(item);
    }
    return refused;
}

std::vector<LevelLookRules::Rise> LevelLookRules::RisingAboveWalls(const LevelProblem& problem) {
    std::vector<Rise> rises;
    for (int item = 0; item < static_cast<int>(problem.Items().size()); ++item) {
        const LevelProblem::Item& data = problem.Items()[static_cast<std::size_t>(item)];
        if (data.kind != item) continue;
        for (const LevelProblem::Candidate& candidate : data.candidates) {
            const ItemPose& pose = data.poses[static_cast<std::size_t>(candidate.pose)];
            if (!LevelTidiness::RisesAboveWalls(problem, pose, candidate)) continue;
            // Anchor row 2 plus height 2 in a room 3 high gives 1 row above.
            rises.push_back({item, candidate.cube,
                             candidate.anchor.y + pose.size.y - problem.Model().RoomSize().y});
            break;
        }
    }
    return rises;
}

}  // namespace game
