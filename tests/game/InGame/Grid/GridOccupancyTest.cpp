/*
 * Checks the grid's placement rules against results worked out by hand, mostly as tables of named
 * cases run through one loop. A typical case builds a small room of half-unit cells, lights the
 * faces for an item, asks for the anchor and the fit, and then records the item and reads its
 * cells back. The anchor is the footprint's highest i and k and its lowest j, and it can differ
 * from the touched cube after clamping and pushing. Further tests cover removal and refilling, the
 * world position of an item's pivot, and the limits that hold a freely moved item inside the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

using engine::Vector3;
using engine::Vector3Int;
using Cells = std::vector<Vector3Int>;

constexpr CanPlaceOptions kFloor = CanPlaceOptions::Floor;
constexpr CanPlaceOptions kLeftWall = CanPlaceOptions::LeftWall;
constexpr CanPlaceOptions kRightWall = CanPlaceOptions::RightWall;

std::string Str(Vector3Int v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// Keeps the list's order, so comparisons with the result also pin the order of recording: i
// ascending, then k ascending, as in (1, 0, 2), (2, 0, 1), (2, 0, 2) for the sofa below.
Cells IndexesOf(const GridManager::CubeList& cubes) {
    Cells cells;
    for (const GridCube* cube : cubes) cells.push_back(cube->Indexes());
    return cells;
}

// From 5 with size 2 the range is 5 - 2 + 1 = 4 to 5; along j, from 1 with size 3, it is 1 to 1 +
// 3 - 1 = 3. The loops go past both ends to catch a bound that is off by one.
TEST(GridFootprintBounds, RunDownwardsAlongIAndKAndUpwardsAlongJ) {
    for (int current = 2; current <= 7; ++current) {
        EXPECT_EQ(GridManager::WithinBounds(5, 2, current), current == 4 || current == 5)
            << current;
    }
    for (int current = -1; current <= 5; ++current) {
        EXPECT_EQ(GridManager::WithinBoundsY(1, 3, current), current >= 1 && current <= 3)
            << current;
    }
}

// A chest, a wardrobe and the last column, in a 4 x 3 x 4 room of half cells at the origin.
TEST(GridFit, ItemsArePushedOffFurnitureOrStandOnIt) {
    struct Case {
        const char* name;
        std::vector<InitialObject> room;
        CanPlaceOptions options;
        Vector3Int size;
        Vector3Int touched;
        Vector3Int anchor;
        bool fits;
        Vector3 position;
        Cells covered;
    };
    // In A the item covers i = 1 and 0, and (0, 0, 2) is chest, so the anchor moves to i = 2 and
    // the item covers 1 and 2. In C the wardrobe at k = 0 moves it from k = 1 to 2 in the same
    // way. In D the anchor is already at i = 3, the last column, so it stays, and the taken cell
    // (2, 0, 2) makes the item unfit.
    const Case cases[] = {
        {"A: pushed off the chest along i",
         {{true, {{0, 0, 1}, {0, 0, 2}}}},
         kFloor,
         {2, 1, 1},
         {1, 0, 2},
         {2, 0, 2},
         true,
         {-1.001f, 0.001f, 1.251f},
         {{1, 0, 2}, {2, 0, 2}}},
        {"B: stands on the chest",
         {{true, {{0, 0, 1}, {0, 0, 2}}}},
         kFloor,
         {1, 1, 1},
         {0, 1, 1},
         {0, 1, 1},
         true,
         {-0.251f, 0.501f, 0.751f},
         {{0, 1, 1}}},
        {"C: slides along the wall away from the wardrobe",
         {{true, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}}},
         kLeftWall,
         {1, 1, 2},
         {0, 1, 1},
         {0, 1, 2},
         true,
         {-0.251f, 0.501f, 1.001f},
         {{0, 1, 1}, {0, 1, 2}}},
        {"D: no room to push in the last column",
         {{true, {{2, 0, 2}}}},
         kFloor,
         {2, 1, 1},
         {3, 0, 2},
         {3, 0, 2},
         false,
         {-1.501f, 0.001f, 1.251f},
         {{2, 0, 2}, {3, 0, 2}}},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom({4, 3, 4}, 0.5f, c.room));
        // The fit depends on the faces lit here, so this has to run first and with the same
        // surfaces and size as the questions that follow.
        s.grid.ShowGrid(c.options, c.size);
        EXPECT_EQ(s.grid.AdjustGridPosition(c.options, c.touched, c.size, c.touched), c.anchor)
            << c.name;
        // Starts outside the room, so the check below shows that the anchor is written even when
        // the item is refused, as in D.
        Vector3Int adjusted{-9, -9, -9};
        EXPECT_EQ(
            s.grid.ShowItemBoundsOnGrid(c.options, c.size, c.touched, {}, adjusted, c.touched),
            c.fits)
            << c.name;
        EXPECT_EQ(adjusted, c.anchor) << c.name;
        // Takes the touched cube, yet the expected position belongs to the moved anchor. In A the
        // covered cells have their centres at x = -0.75 and -1.25, so the pivot is at -1.0, less
        // the 0.001 offset. World x falls as i grows, while z rises with k.
        const Vector3 position =
            s.grid.GetItemPositionOnGrid(c.options, c.size, c.touched, c.touched);
        EXPECT_NEAR(position.x, c.position.x, 1e-5f) << c.name;
        EXPECT_NEAR(position.y, c.position.y, 1e-5f) << c.name;
        EXPECT_NEAR(position.z, c.position.z, 1e-5f) << c.name;
        // Refused items are highlighted too: D expects both of its cells hovered, the taken one
        // included.
        for (const Vector3Int cell : c.covered) {
            EXPECT_TRUE(s.Cube(cell.x, cell.y, cell.z).Hovered()) << c.name << " " << Str(cell);
        }
        // Recording does not ask whether the item fits. D was refused just above and is still
        // expected in the list with both cells.
        s.grid.SetObjectFilling(0, c.options, c.size, c.touched, {}, c.touched);
        ASSERT_TRUE(s.grid.ItemsOnGrid().contains(0)) << c.name;
        EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(0)), c.covered) << c.name;
    }
}

// Floor and right-wall items are clamped along i, floor and left-wall items along k, and items for
// either wall in height. Only the low ends of i and k matter, because the footprint runs downwards
// from a touched cube that is inside the room.
TEST(GridFit, AnchorIsClampedIntoTheRoomOnTheItemsSurfaces) {
    struct Case {
        const char* name;
        CanPlaceOptions options;
        Vector3Int size;
        Vector3Int touched;
        Vector3Int anchor;
    };
    // The first case has 0 - 3 + 1 = -2, below the room, so i becomes 3 - 1 = 2. The left-wall
    // item of height 2 touched at j = 2 would need row 3 of a room with rows 0 to 2, so j becomes
    // 3 - 2 = 1. With All, both rules apply and (0, 2, 0) ends at (1, 1, 1).
    const Case cases[] = {
        {"floor item flush with the left wall", kFloor, {3, 1, 1}, {0, 0, 2}, {2, 0, 2}},
        {"floor item flush with the right wall", kFloor, {1, 1, 3}, {1, 0, 0}, {1, 0, 2}},
        {"floor item is not clamped in height", kFloor, {1, 3, 1}, {1, 2, 1}, {1, 2, 1}},
        {"left-wall item one row lower at the top", kLeftWall, {1, 2, 1}, {0, 2, 1}, {0, 1, 1}},
        {"left-wall item along k", kLeftWall, {1, 1, 3}, {0, 1, 1}, {0, 1, 2}},
        {"left-wall item is not clamped along i", kLeftWall, {2, 1, 1}, {0, 1, 1}, {0, 1, 1}},
        {"right-wall item along i and in height", kRightWall, {2, 3, 1}, {0, 2, 0}, {1, 0, 0}},
        {"right-wall item is not clamped along k", kRightWall, {1, 1, 2}, {1, 1, 0}, {1, 1, 0}},
        {"several surfaces apply every clamp",
         CanPlaceOptions::All,
         {2, 2, 2},
         {0, 2, 0},
         {1, 1, 1}},
        {"no surface, no clamp", CanPlaceOptions::None, {2, 2, 2}, {0, 2, 0}, {0, 2, 0}},
    };
    // One scene serves all cases: asking for an anchor needs no lit faces, and nothing is recorded
    // in between.
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    for (const Case& c : cases) {
        EXPECT_EQ(s.grid.AdjustGridPosition(c.options, c.touched, c.size, c.touched), c.anchor)
            << c.name;
    }
}

// Geometry pushes the anchor by one cell, along the first axis where it lies below the touched
// cube and the anchor is not yet in the last cell; then the scan starts again. The axes are tried
// in the order x, y, z.
TEST(GridFit, GeometryPushFollowsTheScanAndAxisOrder) {
    struct Case {
        const char* name;
        Vector3Int roomSize;
        std::vector<InitialObject> room;
        CanPlaceOptions options;
        Vector3Int size;
        Vector3Int touched;
        Vector3Int anchor;
        bool fits;
    };
    // Covers i = 0 to 10. The item of length 12 touched at 11 meets the chest on each pass, and
    // ten passes take the anchor from 11 to 21. It then still covers i = 10, so it is refused,
    // although an anchor at 22 would be free of the chest.
    std::vector<Vector3Int> longChest;
    for (int i = 0; i <= 10; ++i) longChest.push_back({i, 0, 0});
    // In the first case the height clamp lowers j from 2 to 1, onto the solid cell (0, 1, 1). That
    // cell lies below the touched j = 2, so the anchor goes back up to 2, and the fit is decided
    // by the one row that is still inside the room.
    const Case cases[] = {
        {"pushed up when clamped down onto geometry",
         {4, 3, 4},
         {{true, {{0, 1, 1}}}},
         kLeftWall,
         {1, 2, 1},
         {0, 2, 1},
         {0, 2, 1},
         true},
        {"x is tried before z",
         {4, 3, 4},
         {{true, {{1, 0, 1}}}},
         kFloor,
         {2, 1, 2},
         {2, 0, 2},
         {3, 0, 2},
         true},
        {"z when x is already the last column",
         {4, 3, 4},
         {{true, {{2, 0, 1}}}},
         kFloor,
         {2, 1, 2},
         {3, 0, 2},
         {3, 0, 3},
         true},
        {"geometry not below the touched cube does not push",
         {4, 3, 4},
         {{true, {{1, 0, 1}}}},
         kFloor,
         {1, 1, 1},
         {1, 0, 1},
         {1, 0, 1},
         false},
        {"fixed objects without volume do not push",
         {4, 3, 4},
         {{false, {{0, 0, 2}}}},
         kFloor,
         {2, 1, 1},
         {1, 0, 2},
         {1, 0, 2},
         false},
        {"ten passes at most",
         {24, 1, 1},
         {{true, longChest}},
         kFloor,
         {12, 1, 1},
         {11, 0, 0},
         {21, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom(c.roomSize, 0.5f, c.room));
        s.grid.ShowGrid(c.options, c.size);
        Vector3Int adjusted{};
        const bool fits =
            s.grid.ShowItemBoundsOnGrid(c.options, c.size, c.touched, {}, adjusted, c.touched);
        EXPECT_EQ(adjusted, c.anchor) << c.name;
        EXPECT_EQ(fits, c.fits) << c.name;
    }
}

// The contact layer is the footprint's layer at the anchor: lowest j for a floor item, highest i
// for a left-wall item, highest k for a right-wall item. Its cells need a lit face, which comes
// from the room's edge or from geometry just behind the cell. The other layers must merely be
// untaken.
TEST(GridFit, ContactLayerNeedsAShownFaceAndLayersAboveNeedOnlyBeFree) {
    struct Case {
        const char* name;
        std::vector<InitialObject> room;
        CanPlaceOptions options;
        Vector3Int size;
        Vector3Int touched;
        bool fits;
    };
    // The item of height 3 on the floor passes because just its cell at j = 0 needs a face. A flat
    // object at (1, 2, 1) still stops it: having no volume, it neither pushes nor carries an item,
    // but it does take its cell.
    const Case cases[] = {
        {"tall floor item on the floor", {}, kFloor, {1, 3, 1}, {1, 0, 1}, true},
        {"floor item in mid air", {}, kFloor, {1, 1, 1}, {1, 1, 1}, false},
        {"floor item on a chest", {{true, {{1, 0, 1}}}}, kFloor, {1, 1, 1}, {1, 1, 1}, true},
        {"floor item over a cell taken by a flat object",
         {{false, {{1, 0, 1}}}},
         kFloor,
         {1, 1, 1},
         {1, 0, 1},
         false},
        {"something in the way above", {{false, {{1, 2, 1}}}}, kFloor, {1, 3, 1}, {1, 0, 1}, false},
        {"left-wall item on the wall", {}, kLeftWall, {2, 2, 1}, {0, 1, 1}, true},
        {"left-wall item off the wall", {}, kLeftWall, {1, 1, 1}, {1, 1, 1}, false},
        {"left-wall item in front of a wardrobe",
         {{true, {{0, 0, 1}, {0, 1, 1}}}},
         kLeftWall,
         {1, 1, 1},
         {1, 1, 1},
         true},
        {"right-wall item on the wall", {}, kRightWall, {2, 1, 1}, {2, 2, 0}, true},
        {"right-wall item off the wall", {}, kRightWall, {1, 1, 1}, {1, 1, 2}, false},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom({4, 3, 4}, 0.5f, c.room));
        s.grid.ShowGrid(c.options, c.size);
        Vector3Int adjusted{};
        EXPECT_EQ(
            s.grid.ShowItemBoundsOnGrid(c.options, c.size, c.touched, {}, adjusted, c.touched),
            c.fits)
            << c.name;
    }
}

// Holes are offsets from the anchor, so they are negative along i and k and positive along j. The
// sofa's (-1, 0, -1) at anchor (2, 0, 2) frees the cell (1, 0, 1).
TEST(GridFit, HolesStayFreeAndAFootprintOfHolesOnlyIsRefusedAndRecordsNothing) {
    struct Case {
        const char* name;
        Vector3Int size;
        Cells holes;
        Cells covered;
    };
    // The table's hole removes its cell in the contact layer, so the remaining cell at j = 1 just
    // has to be free. The hole (1, 0, 0) points to (3, 0, 2), which the item never covered.
    const Case cases[] = {
        {"an L-shaped sofa", {2, 1, 2}, {{-1, 0, -1}}, {{1, 0, 2}, {2, 0, 1}, {2, 0, 2}}},
        {"holes outside the box change nothing", {1, 1, 1}, {{1, 0, 0}}, {{2, 0, 2}}},
        {"a table with room under it", {1, 2, 1}, {{0, 0, 0}}, {{2, 1, 2}}},
        {"all holes", {1, 1, 2}, {{0, 0, 0}, {0, 0, -1}}, {}},
    };
    for (const Case& c : cases) {
        GridScene s;
        // The taken cell has no volume, so it cannot push the sofa away; the anchor stays put and
        // the hole alone decides the fit.
        s.Build(MakeRoom({4, 3, 4}, 0.5f, {{false, {{1, 0, 1}}}}));
        s.grid.ShowGrid(kFloor, c.size);
        Vector3Int adjusted{};
        // Anchored at (2, 0, 2); the cell taken at (1, 0, 1) lies under the sofa's hole.
        const bool fits =
            s.grid.ShowItemBoundsOnGrid(kFloor, c.size, {2, 0, 2}, c.holes, adjusted, {2, 0, 2});
        // An item always takes a cell.
        EXPECT_EQ(fits, !c.covered.empty()) << c.name;
        EXPECT_EQ(s.grid.IsItemHole({1, 0, 1}, kFloor, {2, 0, 2}, c.holes),
                  std::find(c.holes.begin(), c.holes.end(), Vector3Int{-1, 0, -1}) != c.holes.end())
            << c.name;
        s.grid.SetObjectFilling(3, kFloor, c.size, {2, 0, 2}, c.holes, {2, 0, 2});
        // Nothing is recorded for an item made of holes, so the lookup below would throw for it.
        if (c.covered.empty()) {
            EXPECT_FALSE(s.grid.ItemsOnGrid().contains(3)) << c.name;
            continue;
        }
        ASSERT_TRUE(s.grid.ItemsOnGrid().contains(3)) << c.name;
        EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(3)), c.covered) << c.name;
        for (const Vector3Int hole : c.holes) {
            if (GridCube* cube = s.grid.GetGridCube(Vector3Int{2, 0, 2} + hole)) {
                EXPECT_FALSE(cube->Hovered()) << c.name;
            }
        }
    }
}

// Recording here works without lit faces or a fit check, which lets the test put two items on one
// cell.
TEST(GridOccupancy, FillingIsKeptUntilRemovedAndAnExistingIdIsNotRefilled) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    s.grid.SetObjectFilling(5, kFloor, {2, 1, 1}, {1, 0, 1}, {}, {1, 0, 1});
    const Cells first{{0, 0, 1}, {1, 0, 1}};
    EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(5)), first);

    // A second filling for the same id leaves the first cells recorded and adds no others.
    s.grid.SetObjectFilling(5, kFloor, {1, 1, 1}, {3, 0, 3}, {}, {3, 0, 3});
    EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(5)), first);
    EXPECT_FALSE(s.grid.GridCubeNotEmpty(s.Cube(3, 0, 3)));
    EXPECT_TRUE(s.grid.GridCubeNotEmpty(s.Cube(0, 0, 1)));

    // Picked up and put back on the same cube: the same cells again.
    s.grid.RemoveObjectFilling(5);
    EXPECT_FALSE(s.grid.GridCubeNotEmpty(s.Cube(0, 0, 1)));
    // Removing an id twice, or one that was never recorded, must change nothing; the refill that
    // follows shows that id 5 is still usable.
    s.grid.RemoveObjectFilling(5);
    s.grid.RemoveObjectFilling(42);
    s.grid.SetObjectFilling(5, kFloor, {2, 1, 1}, {1, 0, 1}, {}, {1, 0, 1});
    EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(5)), first);

    // Two items on one cell: freeing one leaves the cell taken by the other.
    s.grid.SetObjectFilling(6, kFloor, {1, 1, 1}, {1, 0, 1}, {}, {1, 0, 1});
    s.grid.RemoveObjectFilling(5);
    EXPECT_TRUE(s.grid.GridCubeNotEmpty(s.Cube(1, 0, 1)));
    EXPECT_FALSE(s.grid.GridCubeNotEmpty(s.Cube(0, 0, 1)));
}

// The neighbour is one step lower along i for the left wall, j for the floor and k for the right
// wall. Several flags step along their axes together and ask about one cell: from (2, 1, 2) all
// three lead to (1, 0, 1), the chest, although the cell directly below holds just the flat object.
TEST(GridOccupancy, NeighbourTowardsASurfaceIsGeometry) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f, {{true, {{1, 0, 1}}}, {false, {{2, 0, 2}}}}));
    struct Case {
        Vector3Int cube;
        CanPlaceOptions place;
        bool expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, kFloor, true},      // on top of the chest
        {{2, 0, 1}, kLeftWall, true},   // in front of it towards the left wall
        {{1, 0, 2}, kRightWall, true},  // in front of it towards the right wall
        {{1, 0, 1}, kFloor, false},     // the chest itself stands on the floor
        {{0, 0, 1}, kLeftWall, false},  // i = 0 looks at i = -1: nothing there
        {{2, 1, 2}, kFloor, false},     // a flat object is no geometry
        {{2, 1, 2}, kFloor | kLeftWall | kRightWall, true},  // the diagonal neighbour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.grid.GridCubeBeforeIsNotEmptyAndGeometry(s.Cube(c.cube.x, c.cube.y, c.cube.z),
                                                             c.place),
                  c.expected)
            << Str(c.cube);
    }
}

// The height follows from the anchor's j alone: j = 1 gives 0.501. The right-wall item of height 3
// touched at j = 1 is first clamped to j = 0, hence 0.001.
TEST(GridPosition, PivotSitsMidFootprintAtTheAnchorLayersBottom) {
    struct Case {
        const char* name;
        CanPlaceOptions options;
        Vector3Int size;
        Vector3Int touched;
        Vector3 position;
    };
    const Case cases[] = {
        // Even width along i: between reference cube 0 and the cube in front of the wall.
        {"left-wall item of width 2 stands a cell off the wall",
         kLeftWall,
         {2, 1, 1},
         {0, 1, 1},
         {-0.501f, 0.501f, 0.751f}},
        {"odd sizes are centred on the reference cube",
         kFloor,
         {3, 2, 3},
         {2, 0, 2},
         {-0.751f, 0.001f, 0.751f}},
        {"even depth moves half a cell towards +z",
         kFloor,
         {1, 1, 2},
         {3, 0, 3},
         {-1.751f, 0.001f, 1.501f}},
        {"the height of the item does not count",
         kRightWall,
         {1, 3, 1},
         {2, 1, 0},
         {-1.251f, 0.001f, 0.251f}},
    };
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    for (const Case& c : cases) {
        const Vector3 p = s.grid.GetItemPositionOnGrid(c.options, c.size, c.touched, c.touched);
        EXPECT_NEAR(p.x, c.position.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.position.y, 1e-5f) << c.name;
        EXPECT_NEAR(p.z, c.position.z, 1e-5f) << c.name;
    }
    // From anchor i = 0, a width of 2 covers i = -1 and 0, and just the second is in the room. One
    // cell is recorded, although the pivot above stands as if the item also filled i = 1.
    s.grid.SetObjectFilling(1, kLeftWall, {2, 1, 1}, {0, 1, 1}, {}, {0, 1, 1});
    EXPECT_EQ(IndexesOf(*s.grid.ItemsOnGrid().at(1)), (Cells{{0, 1, 1}}));
}

TEST(GridRoomClamp, HoldsAFreeItemInsideTheWallsAndOnTheFloor) {
    struct Case {
        const char* name;
        Vector3 value;
        Vector3 halfSize;
        // Decides whether the open sides, towards -x, +z and upwards, limit the item too. The two
        // walls and the floor do so in either case.
        bool withinFrontWalls;
        Vector3 expected;
    };
    // Corner (1, 0.5, -1), cells of 0.5, a 4 x 3 x 4 room: x from -1 to 1, y from 0.5 to 2,
    // z from -1 to 1.
    const Case cases[] = {
        {"inside stays", {0.0f, 1.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, false, {0.0f, 1.0f, 0.0f}},
        {"through the left wall",
         {0.9f, 1.0f, 0.0f},
         {0.25f, 0.25f, 0.25f},
         false,
         {0.75f, 1.0f, 0.0f}},
        {"under the floor", {0.0f, 0.1f, 0.0f}, {0.25f, 0.25f, 0.25f}, false, {0.0f, 0.5f, 0.0f}},
        {"through the right wall",
         {0.0f, 1.0f, -0.9f},
         {0.25f, 0.25f, 0.25f},
         false,
         {0.0f, 1.0f, -0.75f}},
        {"beyond the front, unbounded",
         {-3.0f, 9.0f, 4.0f},
         {0.25f, 0.25f, 0.25f},
         false,
         {-3.0f, 9.0f, 4.0f}},
        {"beyond the front, bounded",
         {-3.0f, 9.0f, 4.0f},
         {0.25f, 0.25f, 0.25f},
         true,
         {-0.75f, 1.5f, 0.75f}},
        {"bounded and too close to the walls",
         {2.0f, 0.0f, -2.0f},
         {0.5f, 0.1f, 0.5f},
         true,
         {0.5f, 0.5f, -0.5f}},
    };
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f), {1.0f, 0.5f, -1.0f});
    for (const Case& c : cases) {
        // The starting target of 7 on all axes lies outside the expected results, so an axis left
        // unreplaced would show.
        const Vector3 result =
            s.grid.ClampWithinLevelBounds(Vector3{7.0f}, c.value, c.halfSize, c.withinFrontWalls);
        EXPECT_NEAR(result.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(result.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(result.z, c.expected.z, 1e-5f) << c.name;
    }
    // Each step replaces its own axis of the target only.
    EXPECT_EQ(s.grid.SetNewTargetX({7, 8, 9}, 0.0f, 0.25f, false), Vector3(0, 8, 9));
    EXPECT_EQ(s.grid.SetNewTargetY({7, 8, 9}, 0.0f, 0.25f, false), Vector3(7, 0.5f, 9));
    EXPECT_EQ(s.grid.SetNewTargetZ({7, 8, 9}, 0.0f, 0.25f, false), Vector3(7, 8, 0));
}

// The scene is never built, so there are no limits to apply, even with the front walls asked for.
TEST(GridRoomClamp, WithoutARoomTheItemGoesWhereItIsSent) {
    GridScene s;
    EXPECT_EQ(s.grid.ClampWithinLevelBounds({}, {3, -2, -5}, {0.5f, 0.5f, 0.5f}, true),
              Vector3(3, -2, -5));
}

}  // namespace
}  // namespace game::grid_test
