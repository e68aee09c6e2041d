#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/Content/ContentLoader.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {
namespace {

using engine::Vector3Int;

std::shared_ptr<const ItemData> Item(const char* name, Vector3Int size, CanPlaceOptions options,
                                     std::vector<Vector3Int> holes = {},
                                     std::vector<Vector3Int> flippedHoles = {}) {
    return std::make_shared<const ItemData>(name, size, options, true, true, std::move(holes),
                                            std::move(flippedHoles),
                                            std::vector<ItemsSet>{{"Plain", "bench", ""}});
}

std::vector<Vector3Int> Cells(Vector3Int from, Vector3Int to) {
    std::vector<Vector3Int> cells;
    for (int i = from.x; i <= to.x; ++i) {
        for (int j = from.y; j <= to.y; ++j) {
            for (int k = from.z; k <= to.z; ++k) cells.push_back({i, j, k});
        }
    }
    return cells;
}

// The largest room content has, 7 x 4 x 7, with a window, a door, a column and a built-in
// cupboard, and twelve items that take most of its floor and walls. With `extraBeds` two more
// beds make it impossible.
LevelProblem LargestRoom(bool extraBeds) {
    const std::vector<InitialObject> fixed{
        {false, Cells({0, 1, 2}, {0, 2, 4})},  // window on the left wall
        {false, Cells({4, 0, 0}, {5, 2, 0})},  // door on the right wall
        {true, Cells({3, 0, 3}, {3, 3, 3})},   // column
        {true, Cells({0, 0, 5}, {0, 1, 6})},   // built-in cupboard
    };
    const auto chair = Item("Chair", {1, 1, 1}, CanPlaceOptions::Floor);
    const auto bed = Item("Bed", {3, 1, 3}, CanPlaceOptions::Floor);
    std::vector<std::shared_ptr<const ItemData>> items{
        bed,
        Item("Wardrobe", {1, 3, 2}, CanPlaceOptions::Floor),
        Item("Sofa", {3, 1, 1}, CanPlaceOptions::Floor),
        Item("Corner Sofa", {2, 1, 2}, CanPlaceOptions::Floor, {{0, 0, 0}}, {{0, 0, -1}}),
        Item("Desk", {2, 1, 1}, CanPlaceOptions::Floor),
        chair,
        chair,
        Item("Bookshelf", {1, 3, 1}, CanPlaceOptions::Floor),
        Item("Dining Table", {3, 1, 3}, CanPlaceOptions::Floor),
        Item("Painting", {1, 1, 2}, CanPlaceOptions::LeftWall),
        Item("Shelf", {2, 1, 1}, CanPlaceOptions::RightWall),
        Item("Mirror", {1, 2, 1}, CanPlaceOptions::All),
    };
    if (extraBeds) items.insert(items.end(), {bed, bed});
    std::vector<const ItemData*> raw;
    for (const auto& item : items) raw.push_back(item.get());
    return LevelProblem::Build(GridModel::ForRoom({7, 4, 7}, fixed), raw);
}

// Building the candidates and finding one arrangement, as `nook check` and a hint do.
void BM_SolveLargestRoomTwelveItems(benchmark::State& state) {
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const LevelProblem problem = LargestRoom(false);
        const SolveResult result = LevelSolver(problem, {2'000'000, 1}).Solve();
        if (result.outcome != SolveOutcome::Solved) state.SkipWithError("not solved");
        nodes = result.nodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveLargestRoomTwelveItems)->Unit(benchmark::kMillisecond);

// Counting arrangements up to the cap of 10,000, as the report does.
void BM_CountLargestRoomTwelveItems(benchmark::State& state) {
    const LevelProblem problem = LargestRoom(false);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const SolveResult result = LevelSolver(problem).Solve();
        nodes = result.nodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_CountLargestRoomTwelveItems)->Unit(benchmark::kMillisecond);

// Proving that two more beds do not fit.
void BM_DisproveLargestRoomFourteenItems(benchmark::State& state) {
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const LevelProblem problem = LargestRoom(true);
        const SolveResult result = LevelSolver(problem).Solve();
        if (result.outcome == SolveOutcome::Solved) state.SkipWithError("solved");
        nodes = result.nodes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_DisproveLargestRoomFourteenItems)->Unit(benchmark::kMillisecond);

// The dead-end estimate of the report: 1,000 play-outs for every level of the shipped list.
void BM_DeadEndsOfTheShippedList(benchmark::State& state) {
    const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    std::vector<LevelProblem> problems;
    for (const auto& level : content.database.levelList->Levels()) {
        problems.push_back(LevelProblem::Build(*level->RoomData(), *level->DataSetOne()));
    }
    for (auto _ : state) {
        std::uint64_t seed = 1;
        for (const LevelProblem& problem : problems) {
            benchmark::DoNotOptimize(LevelDifficulty::Estimate(problem, 1000, seed++));
        }
    }
    state.counters["levels"] = static_cast<double>(problems.size());
}
BENCHMARK(BM_DeadEndsOfTheShippedList)->Unit(benchmark::kMillisecond);

// The measures of the report for every level of the shipped list: counting and estimating the
// solutions, the needed mechanics, first-drop doom and 200 careful play-outs, as `nook check`
// does for each level (its budget: the whole report under 10 s on two cores).
void BM_MeasuresOfTheShippedList(benchmark::State& state) {
    const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    std::vector<LevelProblem> problems;
    for (const auto& level : content.database.levelList->Levels()) {
        problems.push_back(LevelProblem::Build(*level->RoomData(), *level->DataSetOne()));
    }
    int unknowns = 0;
    for (auto _ : state) {
        std::uint64_t seed = 1;
        unknowns = 0;
        for (const LevelProblem& problem : problems) {
            const LevelMeasures measures = LevelMeasures::Of(problem, 200, seed++);
            unknowns += measures.unknowns;
            benchmark::DoNotOptimize(measures);
        }
    }
    state.counters["levels"] = static_cast<double>(problems.size());
    state.counters["unknowns"] = unknowns;
}
BENCHMARK(BM_MeasuresOfTheShippedList)->Unit(benchmark::kMillisecond);

// The report as a player of the tool runs it, loading included.
void BM_CheckReportOfTheShippedList(benchmark::State& state) {
    const std::string command =
        std::string(NOOK_BINARY) + " check --report " + NOOK_CONTENT_DIR + " > /dev/null 2>&1";
    for (auto _ : state) {
        // Exit code 2 (problems found) is an answer too; only a failure to run is an error.
        const int status = std::system(command.c_str());
        if (status == -1) state.SkipWithError("nook did not run");
    }
}
BENCHMARK(BM_CheckReportOfTheShippedList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace game
