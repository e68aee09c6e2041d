#include <gtest/gtest.h>

#include "game/InGame/Solver/LevelJudging.h"
#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelProblem.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

// Taken a step at a time, the figures are the ones worked out at once, for levels that are
// measured to the end and for one that needs more steps than most.
TEST(LevelJudging, StepsGiveTheWholeVerdict) {
    for (const char* id : {"level_01", "level_05", "level_33"}) {
        const std::shared_ptr<const LevelData> level = Shipped().database.levels.at(id);
        const std::uint64_t seed = LevelVerdict::SeedOf(id);
        LevelJudging judging(level, 40, seed);
        int steps = 1;
        while (!judging.Step()) ++steps;
        EXPECT_TRUE(judging.Done());
        const LevelVerdict whole = LevelVerdict::Judge(*level, 40, seed);
        EXPECT_EQ(judging.Verdict().Summary(), whole.Summary()) << id;
        ASSERT_TRUE(judging.Verdict().measures.has_value()) << id;
        // The proof, the count, each mechanic, at least a first drop per item, each play-out.
        EXPECT_GE(steps, 1 + 1 + 4 + static_cast<int>(level->DataSetOne()->Items().size()) + 40)
            << id;

        const LevelProblem problem = LevelProblem::Build(*level->RoomData(), *level->DataSetOne());
        const LevelMeasures at = LevelMeasures::Of(problem, 40, seed);
        EXPECT_EQ(judging.Verdict().measures->decisions, at.decisions) << id;
        EXPECT_EQ(judging.Verdict().measures->nodes, at.nodes) << id;
        EXPECT_EQ(judging.Verdict().measures->firstDropDoom, at.firstDropDoom) << id;
    }
}

}  // namespace
}  // namespace game
