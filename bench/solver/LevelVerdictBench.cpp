#include <benchmark/benchmark.h>

#include "game/Content/ContentLoader.h"
#include "game/InGame/Solver/LevelVerdict.h"

namespace game {
namespace {

// The editor's live panel on the largest room with 14 items, the shipped level_33: the proof
// alone (solvable or not, the panel's first answer), and the whole verdict with the measures
// from as many careful play-outs as `nook check` makes.
const LevelData& LargestRoomWithFourteenItems() {
    static const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    return *content.database.levels.at("level_33");
}

void BM_EditorProof(benchmark::State& state) {
    const LevelData& level = LargestRoomWithFourteenItems();
    for (auto _ : state) benchmark::DoNotOptimize(LevelVerdict::Prove(level));
}
BENCHMARK(BM_EditorProof)->Unit(benchmark::kMillisecond);

void BM_EditorLivePanel(benchmark::State& state) {
    const LevelData& level = LargestRoomWithFourteenItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelVerdict::Judge(level, 200, LevelVerdict::SeedOf("level_33")));
}
BENCHMARK(BM_EditorLivePanel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace game
