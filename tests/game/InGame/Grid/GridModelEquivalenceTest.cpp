/*
 * Plays random drops into a scene's grid and into the plain model side by side, and stops at the
 * first answer that differs. A seed gives both sides the same room and fixed objects; a drop then
 * compares the anchor, the lit faces, the fit and, for an item that fits, the cells it takes.
 * Those cells are recorded on both sides before the next drop, so later drops meet a fuller room
 * and depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/InGame/Grid/GridModel.h"
#include "tests/game/InGame/Grid/GridDragTable.h"
#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

using engine::Vector3Int;

// Keeps the order in which the grid lists the cubes, so the caller compares order as well as
// content. The id must be recorded, since `at` throws for a missing one.
std::vector<int> RecordedCells(const GridManager& grid, const GridModel& model, int id) {
    std::vector<int> cells;
    for (const GridCube* cube : *grid.ItemsOnGrid().at(id)) {
        cells.push_back(model.FlatIndex(cube->Indexes()));
    }
    return cells;
}

// The plain model answers every placement question exactly as the scene's grid does, over
// random furnished rooms filling up with items: the anchor, the faces a held item sees, the fit
// and the cells recorded.
TEST(GridModel, DecidesEveryDropAsTheSceneGridDoesOverRandomRooms) {
    constexpr CanPlaceOptions kSurfaces[] = {
        CanPlaceOptions::Floor,
        CanPlaceOptions::LeftWall,
        CanPlaceOptions::RightWall,
        CanPlaceOptions::All,
        CanPlaceOptions::Floor | CanPlaceOptions::LeftWall,
        CanPlaceOptions::LeftWall | CanPlaceOptions::RightWall};
    int fitted = 0;
    int refused = 0;
    for (const unsigned seed : {3u, 11u, 29u, 41u}) {
        // Seed 29 gives 3 + 4, 3 + 1 and 7 - 1: a 7 x 4 x 6 room. No side falls below 3, the
        // largest width and depth of a fixed object, so the random positions have a valid range.
        const Vector3Int roomSize{3 + static_cast<int>(seed % 5), 3 + static_cast<int>(seed % 2),
                                  7 - static_cast<int>(seed % 4)};
        GridDragTable table(seed, roomSize);
        const std::vector<InitialObject> objects = table.FixedObjects(4, 3);
        GridScene s;
        s.Build(MakeRoom(roomSize, 0.5f, objects));
        GridModel model = GridModel::ForRoom(roomSize, objects);

        for (int drop = 0; drop < 250; ++drop) {
            GridDragTable::Item item = table.RandomItem();
            // Replaces the surface the table drew, to bring in All and the pair of walls as well.
            item.options = kSurfaces[table.Uniform(0, 5)];
            const Vector3Int cube = table.RandomCube();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " drop " << drop);

            const Vector3Int anchor =
                s.grid.AdjustGridPosition(item.options, cube, item.size, cube);
            ASSERT_EQ(model.AdjustGridPosition(item.options, cube, item.size, cube), anchor);

            s.grid.ShowGrid(item.options, item.size);
            for (int index = 0; index < model.CellCount(); ++index) {
                const Vector3Int cell = model.CellAt(index);
                const GridCube& gridCube = s.Cube(cell.x, cell.y, cell.z);
                for (const GridSide side : kSides) {
                    ASSERT_EQ(model.FaceShown(cell, side, item.options, item.size),
                              gridCube.GridEnabled(OptionsOf(side)))
                        << "face " << static_cast<int>(side) << " of "
                        << testing::PrintToString(cell);
                }
                ASSERT_EQ(model.SurfaceShown(cell, item.options),
                          gridCube.GridEnabled(item.options));
            }
            Vector3Int adjusted{0};
            const bool fits = s.grid.ShowItemBoundsOnGrid(item.options, item.size, cube, item.holes,
                                                          adjusted, cube);
            // Puts out this item's faces before the next drop lights its own; the fit above still
            // needed them.
            s.grid.HideGrid(CanPlaceOptions::All);
            ASSERT_EQ(model.Fits(item.options, item.size, anchor, item.holes), fits);
            if (!fits) {
                ++refused;
                continue;
            }
            ++fitted;
            // The grid is given the touched cube and has to arrive at the anchor again, while the
            // model is handed the anchor.
            s.grid.SetObjectFilling(drop, item.options, item.size, cube, item.holes, cube);
            const std::vector<int> footprint = model.Footprint(anchor, item.size, item.holes);
            ASSERT_FALSE(footprint.empty()) << "an item that fits takes a cell";
            ASSERT_EQ(RecordedCells(s.grid, model, drop), footprint);
            // Keeps the model's occupancy in step with the grid; without it the next drops would
            // be judged against different rooms.
            for (const int index : footprint) model.ChangeOccupied(index, +1);
        }
    }
    // The rooms fill up: both answers are exercised.
    EXPECT_GT(fitted, 25);
    EXPECT_GT(refused, 30);
}

TEST(GridModel, AZeroSizedRoomHasNoCellsAndFitsNothing) {
    // One zero side is enough: 0 * 3 * 3 cells, although the other two sides are not empty.
    const GridModel model(Vector3Int{0, 3, 3});
    EXPECT_EQ(model.CellCount(), 0);
    EXPECT_FALSE(model.InsideRoom({0, 0, 0}));
    EXPECT_TRUE(model.Footprint({0, 0, 0}, {1, 1, 1}, {}).empty());
    EXPECT_FALSE(model.Fits(CanPlaceOptions::Floor, {1, 1, 1}, {0, 0, 0}, {}));
}

}  // namespace
}  // namespace game::grid_test
