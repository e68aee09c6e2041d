#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Content/ContentLoader.h"

namespace game {
namespace {

// A copy of the shipped content whose level list holds `entries` distinct names, of which the
// shipped levels are the first: the rest name no level, as a hostile or generated list would.
std::filesystem::path ContentWithLongList(int entries) {
    char folder[] = "/tmp/nook-level-list-XXXXXX";
    if (mkdtemp(folder) == nullptr) return {};
    const std::filesystem::path copy = std::filesystem::path(folder) / "content";
    std::filesystem::copy(NOOK_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    std::ofstream list(copy / "level_list.json");
    list << "{\"levels\": [";
    for (int i = 0; i < entries; ++i) list << (i > 0 ? "," : "") << "\"level_" << i << '"';
    list << "]}";
    return copy;
}

// Loading the content with a list of N distinct entries: the duplicate check must keep it
// linear (a million entries well under 2 s).
void BM_LoadWithALongLevelList(benchmark::State& state) {
    const std::filesystem::path content = ContentWithLongList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ContentLoader::Result result = ContentLoader::Load(content);
        benchmark::DoNotOptimize(result.errors.size());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(content.parent_path());
}
BENCHMARK(BM_LoadWithALongLevelList)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace game
