#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/InGame/Grid/GridModel.h"
#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

using engine::Vector3Int;

constexpr CanPlaceOptions kFloor = CanPlaceOptions::Floor;
constexpr CanPlaceOptions kLeftWall = CanPlaceOptions::LeftWall;

struct Drop {
    const char* what;
    CanPlaceOptions options;
    Vector3Int size;
    Vector3Int cube;
    bool covering;
    bool fits;
};

// Rugs lie in a floor layer of their own: anything standing on the floor may go over them in
// either order, two rugs never overlap, and a wall item or a fixed object keeps a rug off its
// cells as it keeps any item off them. Each list of drops is made one after another in a
// 4 x 3 x 4 room with a window at (3, 0, 0), and the scene's grid and the plain model answer
// every fit alike.
TEST(GridCovering, FloorItemsStandOverCoveringsAndEverythingElseKeepsItsRules) {
    const Drop rug{"rug", kFloor, {2, 1, 2}, {1, 0, 1}, true, true};
    const Drop table{"table", kFloor, {2, 1, 2}, {1, 0, 1}, false, true};
    struct Case {
        const char* name;
        std::vector<Drop> drops;
    };
    const Case cases[] = {
        {"a table on a rug", {rug, table}},
        {"a rug under a table", {table, rug}},
        {"a tall wardrobe hiding the whole rug",
         {rug, {"wardrobe", kFloor, {2, 3, 2}, {1, 0, 1}, false, true}}},
        {"two rugs overlap", {rug, {"second rug", kFloor, {2, 1, 2}, {2, 0, 2}, true, false}}},
        {"a second rug beside the first",
         {rug, {"second rug", kFloor, {2, 1, 2}, {3, 0, 3}, true, true}}},
        {"two tables still overlap",
         {rug, table, {"second table", kFloor, {1, 1, 1}, {0, 0, 0}, false, false}}},
        {"a picture at floor height over a rug",
         {rug, {"picture", kLeftWall, {1, 1, 1}, {0, 0, 1}, false, false}}},
        {"a rug under a picture at floor height",
         {{"picture", kLeftWall, {1, 1, 1}, {0, 0, 1}, false, true},
          {rug.what, rug.options, rug.size, rug.cube, true, false}}},
        {"a picture above a rug", {rug, {"picture", kLeftWall, {1, 1, 1}, {0, 1, 1}, false, true}}},
        {"a rug over the window's cell", {{"rug", kFloor, {1, 1, 1}, {3, 0, 0}, true, false}}},
    };
    for (const Case& c : cases) {
        GridScene s;
        const std::vector<InitialObject> window{{false, {{3, 0, 0}}}};
        s.Build(MakeRoom({4, 3, 4}, 0.5f, window));
        GridModel model = GridModel::ForRoom({4, 3, 4}, window);
        int id = 0;
        for (const Drop& drop : c.drops) {
            SCOPED_TRACE(std::string(c.name) + ": " + drop.what);
            s.grid.ShowGrid(drop.options, drop.size, drop.covering);
            Vector3Int anchor{0};
            const bool fits = s.grid.ShowItemBoundsOnGrid(drop.options, drop.size, drop.cube, {},
                                                          anchor, drop.cube, drop.covering);
            s.grid.HideGrid(CanPlaceOptions::All);
            EXPECT_EQ(fits, drop.fits);
            EXPECT_EQ(model.Fits(drop.options, drop.size, anchor, {}, drop.covering), fits);
            if (!fits) continue;
            s.grid.SetObjectFilling(id, drop.options, drop.size, drop.cube, {}, drop.cube,
                                    drop.covering);
            EXPECT_EQ(s.grid.FillingLayers(id), LayersOf(drop.options, drop.covering));
            for (const int index : model.Footprint(anchor, drop.size, {})) {
                model.ChangeFilling(index, LayersOf(drop.options, drop.covering), +1);
            }
            ++id;
        }
    }
}

// The two layers are freed apart: lifting the rug from under a table leaves the table's cells
// taken for another table and free for another rug; the cells under the rug show as taken only
// to an item that cannot stand over it.
TEST(GridCovering, LayersAreFreedApartAndMarkedTakenForTheItemsTheyBlock) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    s.grid.SetObjectFilling(0, kFloor, {2, 1, 2}, {1, 0, 1}, {}, {1, 0, 1}, true);
    s.grid.SetObjectFilling(1, kFloor, {1, 1, 1}, {1, 0, 1}, {}, {1, 0, 1});
    s.grid.RemoveObjectFilling(0);
    EXPECT_EQ(s.grid.FillingLayers(0), GridLayers::None);
    Vector3Int anchor{0};
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    EXPECT_FALSE(s.grid.ShowItemBoundsOnGrid(kFloor, {1, 1, 1}, {1, 0, 1}, {}, anchor, {1, 0, 1}));
    s.grid.HideGrid(CanPlaceOptions::All);
    s.grid.ShowGrid(kFloor, {2, 1, 2}, true);
    EXPECT_TRUE(
        s.grid.ShowItemBoundsOnGrid(kFloor, {2, 1, 2}, {1, 0, 1}, {}, anchor, {1, 0, 1}, true));
    s.grid.HideGrid(CanPlaceOptions::All);

    s.grid.RemoveObjectFilling(1);
    s.grid.SetObjectFilling(0, kFloor, {1, 1, 1}, {0, 0, 0}, {}, {0, 0, 0}, true);
    EXPECT_FALSE(s.grid.GridCubeNotEmpty(s.Cube(0, 0, 0)));
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    EXPECT_EQ(FaceValue(s.Cube(0, 0, 0), GridSide::Floor, "_NotEmpty"), 0.0f);
    s.grid.HideGrid(CanPlaceOptions::All);
    s.grid.ShowGrid(kFloor, {1, 1, 1}, true);
    EXPECT_EQ(FaceValue(s.Cube(0, 0, 0), GridSide::Floor, "_NotEmpty"), 1.0f);
}

}  // namespace
}  // namespace game::grid_test
