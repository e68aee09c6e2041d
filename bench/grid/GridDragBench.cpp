/*
 * Times one drag frame over a furnished room: a fit test with its highlight, then the anchor for
 * the same cube. The FurnishedRoom constructor fills a GridManager with items and records a path
 * of cubes, which the timed loops replay in a circle. Each benchmark builds its room from the same
 * constants, so the grid's own methods and the reference's can be compared on like input. The last
 * benchmark also hides and shows the grid before each frame, outside the timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "tests/game/InGame/Grid/GridDragTable.h"
#include "tests/game/InGame/Grid/LiteralGridReference.h"

namespace game {
namespace {

using engine::Vector3Int;

// The table and the room data both take this size, so the cubes that are drawn and the room they
// are tried in agree.
constexpr Vector3Int kRoomSize{12, 8, 12};
constexpr int kPlacedItems = 40;
constexpr int kDragFrames = 256;

struct RoomRoot final : engine::Component {};

// A 12 x 8 x 12 room with fixed furniture and 40 items placed where they fit, an item held
// over it with its cells shown, and the cubes a finger crosses during a long drag.
struct FurnishedRoom {
    // Members are initialised in this order and grid refers to a component in app's scene, so app
    // has to stay above it.
    engine::Application app;
    grid_test::GridDragTable table{42u, kRoomSize};
    GridManager& grid{app.GetScene().CreateGameObject("GridManager").AddComponent<GridManager>()};
    grid_test::GridDragTable::Item held;
    std::vector<Vector3Int> drag;

    FurnishedRoom() {
        engine::GameObject& room = app.GetScene().CreateGameObject("Room");
        grid.Configure(GridCubeTemplate(10, 12), nullptr);
        LevelData level;
        level.SetRoomData(std::make_shared<const RoomData>(
            false, engine::Color{}, "bench_room", 0.5f, kRoomSize, table.FixedObjects(8, 4)));
        grid.Initialize(level, room.AddComponent<RoomRoot>());

        int placed = 0;
        // Only a placed item counts: one that finds no spot in 200 tries is dropped and another is
        // drawn, until exactly 40 are in.
        while (placed < kPlacedItems) {
            const grid_test::GridDragTable::Item item = table.RandomItem();
            grid.ShowGrid(item.options, item.size);
            for (int attempt = 0; attempt < 200; ++attempt) {
                const Vector3Int cube = table.RandomCube();
                Vector3Int adjusted;
                if (!grid.ShowItemBoundsOnGrid(item.options, item.size, cube, item.holes, adjusted,
                                               cube)) {
                    continue;
                }
                // The item goes in at the cube that passed the test, not at adjusted, and placed
                // doubles as its number, 0 to 39.
                grid.SetObjectFilling(placed, item.options, item.size, cube, item.holes, cube);
                ++placed;
                break;
            }
            // Reached after a success and after 200 misses alike, so the grid is hidden again
            // before the next item's ShowGrid.
            grid.HideGrid(CanPlaceOptions::All);
        }

        held = {CanPlaceOptions::Floor, {2, 2, 1}, {}};
        grid.ShowGrid(held.options, held.size);
        // The path starts mid-floor and each cube is derived from the one before, so the frames
        // form a walk.
        Vector3Int cube{6, 0, 6};
        for (int frame = 0; frame < kDragFrames; ++frame) {
            cube = table.NearbyCube(cube);
            drag.push_back(cube);
        }
    }
};

// One drag frame as the touch controller makes it: the highlight with its fit test, and the
// anchor for the item's position.
void BM_GridDragFrame(benchmark::State& state) {
    FurnishedRoom room;
    std::size_t frame = 0;
    for (auto _ : state) {
        // The index wraps: frame 256 is back at the first cube, so the loop can run for any number
        // of iterations.
        const Vector3Int cube = room.drag[frame++ % room.drag.size()];
        Vector3Int adjusted;
        // Neither result is used afterwards; DoNotOptimize keeps the compiler from dropping the
        // work.
        benchmark::DoNotOptimize(room.grid.ShowItemBoundsOnGrid(
            room.held.options, room.held.size, cube, room.held.holes, adjusted, cube));
        benchmark::DoNotOptimize(
            room.grid.AdjustGridPosition(room.held.options, cube, room.held.size, cube));
    }
}
BENCHMARK(BM_GridDragFrame);

void BM_GridDragFrameLiteralScans(benchmark::State& state) {
    FurnishedRoom room;
    // Made once the room is furnished and ahead of the loop, so its construction is not timed.
    const grid_test::LiteralGridReference reference(room.grid);
    std::size_t frame = 0;
    for (auto _ : state) {
        const Vector3Int cube = room.drag[frame++ % room.drag.size()];
        Vector3Int adjusted;
        benchmark::DoNotOptimize(reference.ShowItemBoundsOnGrid(
            room.held.options, room.held.size, cube, room.held.holes, adjusted, cube));
        benchmark::DoNotOptimize(
            reference.AdjustGridPosition(room.held.options, cube, room.held.size, cube));
    }
}
BENCHMARK(BM_GridDragFrameLiteralScans);

// The first frame after a pick-up: HideGrid has left every cube to be reset once.
void BM_GridFirstDragFrameAfterPickUp(benchmark::State& state) {
    FurnishedRoom room;
    std::size_t frame = 0;
    for (auto _ : state) {
        // Hiding and showing again recreates the pick-up for every iteration; only the frame that
        // follows is measured.
        state.PauseTiming();
        room.grid.HideGrid(CanPlaceOptions::All);
        room.grid.ShowGrid(room.held.options, room.held.size);
        state.ResumeTiming();
        const Vector3Int cube = room.drag[frame++ % room.drag.size()];
        Vector3Int adjusted;
        benchmark::DoNotOptimize(room.grid.ShowItemBoundsOnGrid(
            room.held.options, room.held.size, cube, room.held.holes, adjusted, cube));
        benchmark::DoNotOptimize(
            room.grid.AdjustGridPosition(room.held.options, cube, room.held.size, cube));
    }
}
BENCHMARK(BM_GridFirstDragFrameAfterPickUp);

}  // namespace
}  // namespace game
