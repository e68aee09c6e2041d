/*
 * Loads the game's content and plays a computed solution of each level back onto a scene grid. A
 * level's room and item set become a solver problem; the drops the solver chose are then checked
 * and filled in item order on a fresh grid. Solver and grid thus have to agree on bounds, holes,
 * coverings and anchors at each step.
 */
#include <gtest/gtest.h>

#include "game/Content/ContentLoader.h"
#include "game/InGame/Solver/LevelSolver.h"
#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

// Every shipped level is solved, and the solver's drops, made one after another on the scene's
// grid as the touch controller makes them, each fit where the solver said.
TEST(ShippedLevels, SolverDropsAreAcceptedByTheSceneGrid) {
    const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    ASSERT_TRUE(content.errors.empty());
    for (const auto& [id, level] : content.database.levels) {
        SCOPED_TRACE(id);
        const LevelProblem problem = LevelProblem::Build(*level->RoomData(), *level->DataSetOne());
        // At most two million nodes, and a stop at the first solution, since one arrangement is
        // enough to play back.
        const SolveResult result = LevelSolver(problem, {2'000'000, 1}).Solve();
        ASSERT_EQ(result.outcome, SolveOutcome::Solved);

        GridScene s;
        s.Build(level->RoomData());
        for (std::size_t item = 0; item < problem.Items().size(); ++item) {
            const auto& candidate = problem.Items()[item].candidates[result.choice[item]];
            const ItemPose& pose = problem.Items()[item].poses[candidate.pose];
            const bool covering = level->DataSetOne()->Items()[item].ItemData->Covering();
            s.grid.ShowGrid(pose.options, pose.size, covering);
            engine::Vector3Int adjusted{0};
            EXPECT_TRUE(s.grid.ShowItemBoundsOnGrid(pose.options, pose.size, candidate.cube,
                                                    pose.holes, adjusted, candidate.cube, covering))
                << problem.Items()[item].name;
            EXPECT_EQ(adjusted, candidate.anchor);
            s.grid.HideGrid(CanPlaceOptions::All);
            // Filling comes after the check, so item 2 is tested against the cells of items 0 and
            // 1 but not against its own.
            s.grid.SetObjectFilling(static_cast<int>(item), pose.options, pose.size, candidate.cube,
                                    pose.holes, candidate.cube, covering);
        }
    }
}

}  // namespace
}  // namespace game::grid_test
