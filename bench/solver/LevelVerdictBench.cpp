#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/Content/ContentLoader.h"
#include "game/Editor/LevelEditor.h"
#include "game/InGame/Solver/LevelJudging.h"
#include "game/InGame/Solver/LevelVerdict.h"

namespace game {
namespace {

// The editor's live panel on the shipped level that costs it most, level_33 (thirteen items in
// the kitchen, a dense room that needs two mechanics): the proof alone (solvable or not, the
// panel's first answer), and the whole verdict with the measures from as many careful play-outs
// as `nook check` makes.
const ContentLoader::Result& Content() {
    static const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    return content;
}

const LevelData& DensestShippedLevel() {
    return *Content().database.levels.at("level_33");
}

void BM_EditorProof(benchmark::State& state) {
    const LevelData& level = DensestShippedLevel();
    for (auto _ : state) benchmark::DoNotOptimize(LevelVerdict::Prove(level));
}
BENCHMARK(BM_EditorProof)->Unit(benchmark::kMillisecond);

void BM_EditorLivePanel(benchmark::State& state) {
    const LevelData& level = DensestShippedLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelVerdict::Judge(level, 200, LevelVerdict::SeedOf("level_33")));
}
BENCHMARK(BM_EditorLivePanel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The largest room of the content with fourteen items: level_33's thirteen and a plant, as the
// editor lays them out.
std::shared_ptr<const LevelData> GrandRoomWithFourteenItems() {
    static const std::shared_ptr<const LevelData> level = [] {
        LevelEditor editor(Content().database, "");
        (void)editor.Load(*LevelDraft::Of(Content().database, "level_33"));
        (void)editor.ChooseRoom("room_grand");
        (void)editor.AddItem("potted_plant", "");
        return editor.Built().level;
    }();
    return level;
}

void BM_EditorLivePanelGrandRoom(benchmark::State& state) {
    const std::shared_ptr<const LevelData> level = GrandRoomWithFourteenItems();
    if (!level) {
        state.SkipWithError("the fourteen items do not make a level in the grand room");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelVerdict::Judge(*level, 200, LevelVerdict::SeedOf("grand")));
}
BENCHMARK(BM_EditorLivePanelGrandRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same verdict a step at a time, as the browser works it out a slice a frame: the time is
// the whole; "longest_step_ms" is the step a frame cannot cut short, the least frame it costs.
void BM_EditorLivePanelSliced(benchmark::State& state) {
    const std::shared_ptr<const LevelData> level = Content().database.levels.at("level_33");
    double longest = 0.0;
    for (auto _ : state) {
        LevelJudging judging(level, 200, LevelVerdict::SeedOf("level_33"));
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = judging.Step();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
        }
    }
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_EditorLivePanelSliced)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace game
