/*
 * Builds grids from small rooms and checks what comes out: where cubes and faces sit, which faces
 * a ray can hit, and which cells the room's fixed objects take. Most tests build through GridScene
 * and then read the cubes or the grid's item lists; two call Initialize directly to see how the
 * room and its corner are found. Faces start hidden and cannot be hit until ShowGrid is called.
 * Deinitialize empties the grid's lists at once, while the cube objects are checked as gone after
 * the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/InGame/Grid/GridCubeSide.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// Compares each axis within 1e-5, far below the 0.001 gap between faces and room surfaces, so a
// missing gap still fails.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(GridConstruction, CubesAndFacesSitInFrontOfTheRoomSurfaces) {
    struct Case {
        Vector3 corner;
        float cellSize;
        Vector3Int size;
        Vector3Int cube;
        Vector3 center;
    };
    const Case cases[] = {
        // A 4 x 3 x 4 room of half cells at the origin.
        {{0, 0, 0}, 0.5f, {4, 3, 4}, {0, 0, 0}, {-0.251f, 0.251f, 0.251f}},
        {{0, 0, 0}, 0.5f, {4, 3, 4}, {3, 2, 3}, {-1.751f, 1.251f, 1.751f}},
        {{2, 0.2f, -1},
         1.0f,
         {3, 2, 5},
         {1, 1, 4},
         {2 - 0.5f - 0.001f - 1, 0.2f + 0.501f + 1, -1 + 0.501f + 4}},
        {{-3, 1, 2}, 0.25f, {2, 2, 2}, {1, 0, 1}, {-3 - 0.126f - 0.25f, 1.126f, 2.126f + 0.25f}},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom(c.size, c.cellSize), c.corner);
        const GridCube& cube = s.Cube(c.cube.x, c.cube.y, c.cube.z);
        const std::string what = "cube " + std::to_string(c.cube.x) + "," +
                                 std::to_string(c.cube.y) + "," + std::to_string(c.cube.z);
        EXPECT_EQ(cube.Indexes(), c.cube);
        ExpectNear(cube.transform().Position(), c.center, what);
        const float cell = c.cellSize;
        // A face lies half a cell from the cube's centre on the side toward its surface, so the
        // half cell drops out and only the gap and the whole cells remain.
        EXPECT_NEAR(cube.FaceRenderer(GridSide::Floor)->transform().Position().y,
                    c.corner.y + 0.001f + cell * static_cast<float>(c.cube.y), 1e-5f)
            << what;
        EXPECT_NEAR(cube.FaceRenderer(GridSide::LeftWall)->transform().Position().x,
                    c.corner.x - 0.001f - cell * static_cast<float>(c.cube.x), 1e-5f)
            << what;
        EXPECT_NEAR(cube.FaceRenderer(GridSide::RightWall)->transform().Position().z,
                    c.corner.z + 0.001f + cell * static_cast<float>(c.cube.z), 1e-5f)
            << what;
        // The template is authored for a cell of 1.
        ExpectNear(cube.FaceRenderer(GridSide::LeftWall)->transform().LocalScale(), Vector3{cell},
                   what);
        ExpectNear(cube.FaceGeometryCollider(GridSide::Floor)->transform().LocalScale(),
                   Vector3{cell}, what);
    }
}

// Each quad is flat along its own normal and one cell wide on the other two axes. The floor quad,
// for example, lies at y = 0.751 - 0.25 = 0.501, and the left wall quad at x = -0.751 + 0.25 =
// -0.501.
TEST(GridConstruction, FaceQuadsCoverTheirCellFace) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    const GridCube& cube = s.Cube(1, 1, 2);
    struct Case {
        GridSide side;
        Vector3 size;
        Vector3 center;
    };
    // Cube (1, 1, 2) is centred at (-0.751, 0.751, 1.251).
    const Case cases[] = {
        {GridSide::Floor, {0.5f, 0.0f, 0.5f}, {-0.751f, 0.501f, 1.251f}},
        {GridSide::LeftWall, {0.0f, 0.5f, 0.5f}, {-0.501f, 0.751f, 1.251f}},
        {GridSide::RightWall, {0.5f, 0.5f, 0.0f}, {-0.751f, 0.751f, 1.001f}},
    };
    for (const Case& c : cases) {
        const engine::Bounds bounds = cube.FaceRenderer(c.side)->WorldBounds();
        const std::string what = "side " + std::to_string(static_cast<int>(c.side));
        ExpectNear(bounds.Size(), c.size, what);
        ExpectNear(bounds.Center(), c.center, what);
    }
}

TEST(GridConstruction, BuildsOneCubePerCellWithEveryFaceHidden) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    // 4 x 3 x 4 cells make 48. Passing true matters if inactive objects are to be counted as well.
    EXPECT_EQ(s.scene.FindObjectsOfType<GridCube>(true).size(), 48u);
    for (const GridCube* cube : s.scene.FindObjectsOfType<GridCube>(true)) {
        EXPECT_EQ(cube->transform().Parent(), &s.grid.GridCubesParent()->transform());
        EXPECT_FALSE(cube->GridEnabled(CanPlaceOptions::All));
        for (GridSide side : kSides) {
            EXPECT_FALSE(FaceObjectActive(*cube, side));
            EXPECT_FALSE(GeometryColliderActive(*cube, side));
            EXPECT_EQ(FaceValue(*cube, side, "_Enabled"), 0.0f);
        }
    }
    // Hidden faces cannot be hit by a touch.
    const engine::Ray down{{-0.75f, 5.0f, 0.75f}, {0.0f, -1.0f, 0.0f}};
    EXPECT_FALSE(
        engine::Physics::Raycast(down, 100.0f, engine::LayerMask::FromLayers({kGridLayer})));
}

// One zero axis is enough to leave the room without cells. The calls that follow must still run on
// such a grid, and filling must record no item, not even an empty one.
TEST(GridConstruction, RoomWithAnEmptyAxisBuildsNoCubes) {
    for (const Vector3Int size : {Vector3Int{0, 3, 4}, Vector3Int{4, 0, 4}, Vector3Int{4, 3, 0}}) {
        GridScene s;
        s.Build(MakeRoom(size, 0.5f));
        EXPECT_TRUE(s.scene.FindObjectsOfType<GridCube>(true).empty()) << size.x << size.y;
        s.grid.ShowGrid(CanPlaceOptions::All, {1, 1, 1});
        Vector3Int adjusted{-1, -1, -1};
        // No cube to stand on: nothing fits.
        EXPECT_FALSE(s.grid.ShowItemBoundsOnGrid(CanPlaceOptions::Floor, {1, 1, 1}, {0, 0, 0}, {},
                                                 adjusted, {0, 0, 0}));
        s.grid.SetObjectFilling(0, CanPlaceOptions::Floor, {1, 1, 1}, {0, 0, 0}, {}, {0, 0, 0});
        EXPECT_TRUE(s.grid.ItemsOnGrid().empty());
        s.grid.HideGrid(CanPlaceOptions::All);
    }
}

// Each ray runs along one axis from inside the open side toward a surface, and must hit the cube
// with index 0 on that axis. The floor ray at x = -0.75, z = 1.25 falls in column 1 and row 2 of
// half cells, so it finds cube (1, 0, 2) after passing the cubes above it.
TEST(GridConstruction, FaceCollidersNameTheirCubeAndSide) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f));
    // Has to come before the rays, since hidden faces have no active collider to hit.
    s.grid.ShowGrid(CanPlaceOptions::All, {1, 1, 1});
    const engine::LayerMask gridMask = engine::LayerMask::FromLayers({kGridLayer});
    struct Case {
        engine::Ray ray;
        GridSide side;
        Vector3Int cube;
    };
    const Case cases[] = {
        {{{-0.75f, 5.0f, 1.25f}, {0, -1, 0}}, GridSide::Floor, {1, 0, 2}},
        {{{-5.0f, 0.75f, 0.25f}, {1, 0, 0}}, GridSide::LeftWall, {0, 1, 0}},
        {{{-1.25f, 1.25f, 5.0f}, {0, 0, -1}}, GridSide::RightWall, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = engine::Physics::Raycast(c.ray, 100.0f, gridMask);
        ASSERT_TRUE(hit.has_value());
        const auto* side = hit->collider->gameObject().GetComponent<GridCubeSide>();
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->GridSide(), c.side);
        ASSERT_NE(side->GridCube(), nullptr);
        EXPECT_EQ(side->GridCube()->Indexes(), c.cube);
    }
}

TEST(GridConstruction, LevelsReuseTheOneGridParentAndStartWithFreshOccupancy) {
    GridScene s;
    // The rooms differ in size, cell size and fixed objects, so anything carried over from one
    // level to the next changes the counts below. Cell (1, 0, 0), which the loop fills, is free in
    // both.
    const auto first = MakeRoom({3, 2, 3}, 0.5f, {{true, {{0, 0, 0}}}, {false, {{1, 0, 1}}}});
    const auto second = MakeRoom({2, 2, 2}, 1.0f, {{false, {{1, 1, 1}}}});
    for (int level = 0; level < 3; ++level) {
        s.Build(level % 2 == 0 ? first : second);
        s.grid.SetObjectFilling(0, CanPlaceOptions::Floor, {1, 1, 1}, {1, 0, 0}, {}, {1, 0, 0});
        // The fixed objects count as items too: two plus the placed one make 3 in the first room,
        // one plus the placed one make 2 in the second. Only the first room has a solid object,
        // hence 1 and 0 for the geometry.
        EXPECT_EQ(s.grid.ItemsOnGrid().size(), level % 2 == 0 ? 3u : 2u) << level;
        EXPECT_EQ(s.grid.CurrentGeometry().size(), level % 2 == 0 ? 1u : 0u) << level;

        s.grid.Deinitialize(s.grid.CurrentRoomData());
        EXPECT_EQ(s.grid.CurrentRoomData(), nullptr);
        EXPECT_TRUE(s.grid.ItemsOnGrid().empty());
        EXPECT_TRUE(s.grid.CurrentGeometry().empty());
        EXPECT_EQ(s.grid.GetGridCube({0, 0, 0}), nullptr);
        // The cubes are looked for after a step, so that objects destroyed during the frame are
        // really gone; the "Grid" parent has to outlive them.
        s.app.Step(0.02f);
        EXPECT_TRUE(s.scene.FindObjectsOfType<GridCube>(true).empty());
        EXPECT_NE(s.scene.Find("Grid"), nullptr);
    }
    // A new level straight after the last one, within the same frame as its tear-down.
    s.Build(first);
    // No step runs between this call and the next Build, so old and new cubes meet in one frame.
    // Null is passed here although a room is loaded, and the tear-down must work all the same.
    s.grid.Deinitialize(nullptr);
    s.Build(second);
    s.app.Step(0.02f);
    // Only the second room's 2 x 2 x 2 cubes may remain; with the 18 of the first room left over
    // there would be 26.
    EXPECT_EQ(s.scene.FindObjectsOfType<GridCube>(true).size(), 8u);
    int gridParents = 0;
    for (engine::GameObject* root : s.scene.RootObjects()) gridParents += root->Name() == "Grid";
    EXPECT_EQ(gridParents, 1);
}

TEST(GridConstruction, CornerIsTheScenesRoomDesignHandler) {
    GridScene s;
    engine::LogCapture log;
    // With no room root passed and no RoomDesignHandler in the scene, Initialize logs one error
    // and leaves the grid without a room. The same call succeeds further down, so a failed attempt
    // must not block a later one.
    s.grid.Initialize(*MakeLevel(MakeRoom({2, 2, 2}, 1.0f)));
    EXPECT_EQ(s.grid.CurrentRoomData(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no room"), 1);

    engine::GameObject& room = s.scene.CreateGameObject("RoomTemplate");
    room.transform().SetPosition({1.0f, 0.2f, -1.0f});
    room.AddComponent<RoomDesignHandler>(nullptr, nullptr, nullptr);
    s.grid.Initialize(*MakeLevel(MakeRoom({2, 2, 2}, 1.0f)));
    EXPECT_EQ(s.grid.GetRoomCornerPosition(), Vector3(1.0f, 0.2f, -1.0f));
    // The corner shifts every cube: x is 1 - 0.5 - 0.001 = 0.499, and y is 0.2 + 0.5 + 0.001 =
    // 0.701.
    ExpectNear(s.Cube(0, 0, 0).transform().Position(), {0.499f, 0.701f, -0.499f}, "corner cube");
}

TEST(GridConstruction, LevelWithoutARoomUsesTheDefaultRoom) {
    // The room given to the scene is the default one. Its odd cell size and solid object let the
    // checks below tell that its fixed objects are used along with its dimensions.
    GridScene s(MakeRoom({2, 3, 2}, 0.75f, {{true, {{1, 0, 1}}}}));
    s.grid.Initialize(LevelData{}, s.roomRoot);
    ASSERT_NE(s.grid.CurrentRoomData(), nullptr);
    EXPECT_EQ(s.grid.CurrentRoomData()->RoomSize(), Vector3Int(2, 3, 2));
    EXPECT_EQ(s.scene.FindObjectsOfType<GridCube>(true).size(), 12u);
    EXPECT_TRUE(s.grid.GridCubeNotEmptyAndGeometry(s.Cube(1, 0, 1)));
}

// The object at list position i gets the id -(i + 1), which keeps fixed objects apart from placed
// items, whose ids in these tests start at 0.
TEST(GridConstruction, FixedObjectsGetNegativeIdsAndOnlySolidOnesAreGeometry) {
    GridScene s;
    engine::LogCapture log;
    s.Build(MakeRoom({4, 3, 4}, 0.5f,
                     {{true, {{0, 0, 1}, {0, 0, 2}}},
                      {false, {{3, 0, 3}}},
                      {true, {}},
                      // A cell outside the room is skipped, the rest of the object kept.
                      {false, {{2, 0, 0}, {4, 0, 0}}}}));
    const auto& items = s.grid.ItemsOnGrid();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at(-1)->size(), 2u);
    EXPECT_EQ(items.at(-2)->size(), 1u);
    // An object without cells still takes its id, so the one after it is -4 and not -3. Being
    // solid, it also counts in the geometry, which is why that list has two entries.
    EXPECT_TRUE(items.at(-3)->empty());
    EXPECT_EQ(items.at(-4)->size(), 1u);
    ASSERT_EQ(s.grid.CurrentGeometry().size(), 2u);
    EXPECT_EQ(s.grid.CurrentGeometry()[0], items.at(-1));  // the very same list
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "outside the room"), 1);

    struct Case {
        Vector3Int cube;
        bool notEmpty;
        bool geometry;
    };
    const Case cases[] = {
        {{0, 0, 1}, true, true},  {{0, 0, 2}, true, true},   {{3, 0, 3}, true, false},
        {{2, 0, 0}, true, false}, {{1, 0, 1}, false, false},
    };
    // An object that is not solid takes its cell without being geometry. Cell (2, 0, 0) shows that
    // this also holds for the object that lost its other cell at x = 4, one past the last column.
    for (const Case& c : cases) {
        const GridCube& cube = s.Cube(c.cube.x, c.cube.y, c.cube.z);
        EXPECT_EQ(s.grid.GridCubeNotEmpty(cube), c.notEmpty) << c.cube.x << c.cube.z;
        EXPECT_EQ(s.grid.GridCubeNotEmptyAndGeometry(cube), c.geometry) << c.cube.x << c.cube.z;
    }
}

}  // namespace
}  // namespace game::grid_test
