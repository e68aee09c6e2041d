/*
 * Checks which faces of the grid are shown for an item, how they fade, and how hovering and
 * blocked places colour them. Expected faces are sets of names put together with Faces, + and -,
 * and compared with the sets that ShownFaces and ActiveGeometryColliders collect from the cubes. A
 * cube's flags change within the call, whereas the _Enabled value follows a fade as frames are
 * stepped. Unless a hide is forced, a test must therefore let the fade time pass before it expects
 * the quad to be gone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "tests/game/InGame/Grid/GridScene.h"

namespace game::grid_test {
namespace {

using engine::Vector3Int;
using FaceSet = std::set<std::string>;

constexpr CanPlaceOptions kFloor = CanPlaceOptions::Floor;
constexpr CanPlaceOptions kLeftWall = CanPlaceOptions::LeftWall;
constexpr CanPlaceOptions kRightWall = CanPlaceOptions::RightWall;

// Gives names such as "F 1,0,2". The letter keeps the three faces of one cube apart, and a failed
// set comparison prints names that can be read.
std::string FaceName(GridSide side, Vector3Int cube) {
    const char* letter = side == GridSide::Floor ? "F" : side == GridSide::LeftWall ? "L" : "R";
    return std::string(letter) + " " + std::to_string(cube.x) + "," + std::to_string(cube.y) + "," +
           std::to_string(cube.z);
}

struct Range {
    int from;
    int to;  // inclusive
};

// The faces of one side on every cube of the box.
FaceSet Faces(GridSide side, Range i, Range j, Range k) {
    // A range from a value to itself picks one layer: Faces(F, kAll, kZero, kAll) is the nine
    // floor faces at height 0.
    FaceSet faces;
    for (int x = i.from; x <= i.to; ++x) {
        for (int y = j.from; y <= j.to; ++y) {
            for (int z = k.from; z <= k.to; ++z) faces.insert(FaceName(side, {x, y, z}));
        }
    }
    return faces;
}

// A face named in both sets counts once, so overlapping strips can be added. The right wall's
// bottom row and its corner column share R 0,0,0 and give 3 + 3 - 1 = 5 faces.
FaceSet operator+(FaceSet a, const FaceSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Terms are applied from left to right, so a face has to be in the set before it is taken out;
// erasing an absent name does nothing.
FaceSet operator-(FaceSet a, const FaceSet& b) {
    for (const std::string& face : b) a.erase(face);
    return a;
}

// Faces whose shown flag is set, checked against what a player sees of them.
FaceSet ShownFaces(const GridScene& s, Vector3Int size) {
    FaceSet faces;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            for (int k = 0; k < size.z; ++k) {
                const GridCube& cube = s.Cube(i, j, k);
                for (GridSide side : kSides) {
                    const bool shown = cube.GridEnabled(OptionsOf(side));
                    // Holds only while no face is fading out. During that fade the flag is already
                    // false but the quad is still active, so run the fade to its end before
                    // calling this.
                    EXPECT_EQ(FaceObjectActive(cube, side), shown) << FaceName(side, {i, j, k});
                    if (shown) faces.insert(FaceName(side, {i, j, k}));
                }
            }
        }
    }
    return faces;
}

FaceSet ActiveGeometryColliders(const GridScene& s, Vector3Int size) {
    FaceSet faces;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            for (int k = 0; k < size.z; ++k) {
                for (GridSide side : kSides) {
                    if (GeometryColliderActive(s.Cube(i, j, k), side)) {
                        faces.insert(FaceName(side, {i, j, k}));
                    }
                }
            }
        }
    }
    return faces;
}

constexpr Range kAll{0, 2};
constexpr Range kZero{0, 0};

TEST(ShowGrid, ShowsTheItemsSurfacesWholeAndStripsOfTheOthers) {
    const GridSide F = GridSide::Floor;
    const GridSide L = GridSide::LeftWall;
    const GridSide R = GridSide::RightWall;
    struct Case {
        const char* name;
        std::vector<InitialObject> room;
        CanPlaceOptions options;
        Vector3Int size;
        FaceSet shown;
        FaceSet geometryColliders;
    };
    // An item's own surfaces are shown whole, the others as a strip as deep as the item reaches.
    // Height 2 on the floor gives wall rows y = 0 and 1; a right-wall item of size (2, 1, 1) gives
    // strips one cell deep in z, whatever its width. A face on a solid object belongs to the free
    // cube in front of it: the chest at (1, 0, 1) shows as floor on cube (1, 1, 1), as left wall
    // on (2, 0, 1) and as right wall on (1, 0, 2).
    const Case cases[] = {
        {"floor item of height 2",
         {},
         kFloor,
         {1, 2, 1},
         Faces(F, kAll, kZero, kAll) + Faces(L, kZero, {0, 1}, kAll) +
             Faces(R, kAll, {0, 1}, kZero),
         {}},
        {"left-wall item of depth 1",
         {},
         kLeftWall,
         {1, 1, 1},
         Faces(L, kZero, kAll, kAll) + Faces(F, kZero, kZero, kAll) + Faces(R, kZero, kAll, kZero),
         {}},
        {"right-wall item of depth 1 and width 2",
         {},
         kRightWall,
         {2, 1, 1},
         Faces(R, kAll, kAll, kZero) + Faces(F, kAll, kZero, kZero) + Faces(L, kZero, kAll, kZero),
         {}},
        {"item for the floor and the left wall",
         {},
         kFloor | kLeftWall,
         {1, 1, 1},
         Faces(F, kAll, kZero, kAll) + Faces(L, kZero, kAll, kAll) + Faces(R, kAll, kZero, kZero) +
             Faces(R, kZero, kAll, kZero),
         {}},
        {"a chest adds its top and its fronts",
         {{true, {{1, 0, 1}}}},
         kFloor,
         {1, 1, 1},
         Faces(F, kAll, kZero, kAll) - Faces(F, {1, 1}, kZero, {1, 1}) +
             Faces(F, {1, 1}, {1, 1}, {1, 1}) + Faces(L, kZero, kZero, kAll) +
             Faces(L, {2, 2}, kZero, {1, 1}) + Faces(R, kAll, kZero, kZero) +
             Faces(R, {1, 1}, kZero, {2, 2}),
         Faces(F, {1, 1}, {1, 1}, {1, 1}) + Faces(L, {2, 2}, kZero, {1, 1}) +
             Faces(R, {1, 1}, kZero, {2, 2})},
        {"strips count from the floor also on geometry",
         {{true, {{1, 1, 1}}}},
         kFloor,
         {1, 1, 1},
         Faces(F, kAll, kZero, kAll) + Faces(F, {1, 1}, {2, 2}, {1, 1}) +
             Faces(L, kZero, kZero, kAll) + Faces(R, kAll, kZero, kZero),
         Faces(F, {1, 1}, {2, 2}, {1, 1})},
        {"a flat fixed object is shown as taken, not as geometry",
         {{false, {{1, 0, 1}}}},
         kFloor,
         {1, 1, 1},
         Faces(F, kAll, kZero, kAll) + Faces(L, kZero, kZero, kAll) + Faces(R, kAll, kZero, kZero),
         {}},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom({3, 3, 3}, 0.5f, c.room));
        s.grid.ShowGrid(c.options, c.size);
        EXPECT_EQ(ShownFaces(s, {3, 3, 3}), c.shown) << c.name;
        EXPECT_EQ(ActiveGeometryColliders(s, {3, 3, 3}), c.geometryColliders) << c.name;
    }
}

TEST(ShowGrid, MarksTakenCellsWhenShownAndKeepsTheMarkWhileShown) {
    GridScene s;
    s.Build(MakeRoom({3, 3, 3}, 0.5f, {{false, {{1, 0, 1}}}}));
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    EXPECT_EQ(FaceValue(s.Cube(1, 0, 1), GridSide::Floor, "_NotEmpty"), 1.0f);
    EXPECT_EQ(FaceValue(s.Cube(2, 0, 2), GridSide::Floor, "_NotEmpty"), 0.0f);

    // The cell is filled while its face is on screen. Another ShowGrid does not rewrite the mark
    // of a face already shown, so it stays 0 until the grid has been hidden and shown again.
    s.grid.SetObjectFilling(0, kFloor, {1, 1, 1}, {2, 0, 2}, {}, {2, 0, 2});
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    EXPECT_EQ(FaceValue(s.Cube(2, 0, 2), GridSide::Floor, "_NotEmpty"), 0.0f);

    s.grid.HideGrid(CanPlaceOptions::All);
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    EXPECT_EQ(FaceValue(s.Cube(2, 0, 2), GridSide::Floor, "_NotEmpty"), 1.0f);
}

TEST(GridCubeFaces, FadeInAndOutOverTheShowHideTime) {
    GridScene s;
    s.Build(MakeRoom({2, 1, 2}, 0.5f, {{true, {{1, 0, 1}}}}));
    GridCube& cube = s.Cube(0, 0, 1);
    const float duration = cube.ShowHideTime();
    ASSERT_FLOAT_EQ(duration, 0.3f);
    constexpr float kFrame = 0.05f;

    s.grid.ShowGrid(kFloor, {1, 1, 1});
    ASSERT_TRUE(cube.GridEnabled(kFloor));
    // Six frames of 0.05 s fill the 0.3 s fade, so t runs from 1/6 to 1. Comparing every frame
    // with the ease itself catches a wrong curve, not just a wrong end value.
    for (int frame = 1; frame <= 6; ++frame) {
        s.app.Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame / duration;
        EXPECT_NEAR(FaceValue(cube, GridSide::Floor, "_Enabled"),
                    engine::Evaluate(engine::Ease::Flash, t), 1e-4f)
            << frame;
    }
    EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Enabled"), 1.0f);

    // Hiding: the flag drops at once, the quad stays until the fade has run out.
    s.grid.HideGrid(CanPlaceOptions::All);
    EXPECT_FALSE(cube.GridEnabled(CanPlaceOptions::All));
    // Three frames are only half the fade, t = 0.15 / 0.3 = 0.5, which leaves it unfinished for
    // the next ShowGrid to interrupt.
    for (int frame = 1; frame <= 3; ++frame) {
        s.app.Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame / duration;
        EXPECT_NEAR(FaceValue(cube, GridSide::Floor, "_Enabled"),
                    1.0f - engine::Evaluate(engine::Ease::Flash, t), 1e-4f)
            << frame;
        EXPECT_TRUE(FaceObjectActive(cube, GridSide::Floor)) << frame;
    }

    // Shown again half-way: the fade-out is dropped and the face rises from where it stood.
    s.grid.ShowGrid(kFloor, {1, 1, 1});
    const float from = FaceValue(cube, GridSide::Floor, "_Enabled");
    EXPECT_NEAR(from, 0.5f, 1e-4f);
    // The rise from 0.5 takes the full 0.3 s again, not just the half that was left. The quad is
    // checked in each frame because the old fade-out would have ended after three of them and
    // switched it off.
    for (int frame = 1; frame <= 6; ++frame) {
        s.app.Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame / duration;
        EXPECT_NEAR(FaceValue(cube, GridSide::Floor, "_Enabled"),
                    from + (1.0f - from) * engine::Evaluate(engine::Ease::Flash, t), 1e-4f)
            << frame;
        EXPECT_TRUE(FaceObjectActive(cube, GridSide::Floor)) << frame;
    }

    s.grid.HideGrid(CanPlaceOptions::All);
    s.Advance(duration);
    EXPECT_FALSE(FaceObjectActive(cube, GridSide::Floor));
    EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Enabled"), 0.0f);

    // Forced: off in the same frame.
    cube.Show(kFloor, false, true);
    // With its last argument true, Show turns on the geometry collider as well, so the forced Hide
    // has both a quad and a collider to switch off.
    EXPECT_TRUE(GeometryColliderActive(cube, GridSide::Floor));
    s.Advance(0.1f);
    cube.Hide(kFloor, true);
    EXPECT_FALSE(FaceObjectActive(cube, GridSide::Floor));
    EXPECT_FALSE(GeometryColliderActive(cube, GridSide::Floor));
    EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Enabled"), 0.0f);
    // The fade-in was cut off after 0.1 of its 0.3 s. If it were still running, it would raise the
    // value again during this time.
    s.Advance(duration);
    EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Enabled"), 0.0f);
}

TEST(GridCubeFaces, HoverLightsShownFacesAndCanPlaceColoursAllThree) {
    struct Case {
        bool hovered;
        bool availableForPlace;
        bool force;
        float floorHovered;
        float wallHovered;  // both walls, which are hidden
        float canPlace;
    };
    // Only the floor is shown, so a hover without force lights it alone, while force lights the
    // hidden walls too. _CanPlace is written to all three faces, shown or not, and so needs a
    // single expected value.
    const Case cases[] = {
        {true, true, false, 1.0f, 0.0f, 1.0f},
        {true, false, false, 1.0f, 0.0f, 0.0f},
        {true, false, true, 1.0f, 1.0f, 0.0f},
        {false, true, true, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        GridScene s;
        s.Build(MakeRoom({2, 2, 2}, 0.5f));
        GridCube& cube = s.Cube(1, 0, 1);
        cube.Show(kFloor, false, false);
        cube.SetHovered(c.hovered, c.availableForPlace, c.force);
        EXPECT_EQ(cube.Hovered(), c.hovered);
        EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Hovered"), c.floorHovered);
        EXPECT_EQ(FaceValue(cube, GridSide::LeftWall, "_Hovered"), c.wallHovered);
        EXPECT_EQ(FaceValue(cube, GridSide::RightWall, "_Hovered"), c.wallHovered);
        for (GridSide side : kSides) EXPECT_EQ(FaceValue(cube, side, "_CanPlace"), c.canPlace);
    }
}

TEST(GridCubeFaces, GridEnabledAsksTheFacesOfTheGivenSides) {
    GridScene s;
    s.Build(MakeRoom({2, 2, 2}, 0.5f));
    GridCube& cube = s.Cube(0, 1, 1);
    cube.Show(kLeftWall, false, false);
    struct Case {
        CanPlaceOptions options;
        bool expected;
    };
    // One shown face among the given sides is enough. With just the left wall shown, floor and
    // left wall give true, floor and right wall false, and None is false because it names no side.
    const Case cases[] = {{kLeftWall, true},
                          {kFloor, false},
                          {kRightWall, false},
                          {kFloor | kLeftWall, true},
                          {kFloor | kRightWall, false},
                          {CanPlaceOptions::None, false},
                          {CanPlaceOptions::All, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(cube.GridEnabled(c.options), c.expected) << static_cast<int>(c.options);
    }
}

TEST(ShowItemBoundsOnGrid, FootprintChangesColourInTheFrameItStopsFitting) {
    GridScene s;
    s.Build(MakeRoom({4, 3, 4}, 0.5f, {{false, {{3, 0, 3}}}}));
    s.grid.ShowGrid(kFloor, {2, 1, 1});
    Vector3Int adjusted{};
    // The item reaches from its position towards lower x: size 2 at x = 1 covers 1 - 2 + 1 = 0 up
    // to 1, and at x = 3 it covers 2 to 3.
    ASSERT_TRUE(s.grid.ShowItemBoundsOnGrid(kFloor, {2, 1, 1}, {1, 0, 1}, {}, adjusted, {1, 0, 1}));
    for (const Vector3Int cell : {Vector3Int{0, 0, 1}, Vector3Int{1, 0, 1}}) {
        const GridCube& cube = s.Cube(cell.x, cell.y, cell.z);
        EXPECT_TRUE(cube.Hovered());
        EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Hovered"), 1.0f);
        EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_CanPlace"), 1.0f);
    }
    // The left-wall strip of the floor item lights up on the footprint too.
    EXPECT_EQ(FaceValue(s.Cube(0, 0, 1), GridSide::LeftWall, "_Hovered"), 1.0f);

    // The fixed object takes (3, 0, 3), and one taken cell blocks the whole footprint, the free
    // (2, 0, 3) included. No frame is stepped after the previous call, so the colours have to
    // change within this one.
    ASSERT_FALSE(
        s.grid.ShowItemBoundsOnGrid(kFloor, {2, 1, 1}, {3, 0, 3}, {}, adjusted, {3, 0, 3}));
    for (const Vector3Int cell : {Vector3Int{2, 0, 3}, Vector3Int{3, 0, 3}}) {
        const GridCube& cube = s.Cube(cell.x, cell.y, cell.z);
        EXPECT_TRUE(cube.Hovered());
        EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Hovered"), 1.0f);
        for (GridSide side : kSides) EXPECT_EQ(FaceValue(cube, side, "_CanPlace"), 0.0f);
        // Hidden faces of the footprint do not light up.
        EXPECT_EQ(FaceValue(cube, GridSide::LeftWall, "_Hovered"), 0.0f);
    }
    // The second call must itself clear the footprint of the first, or the item would leave a lit
    // trail behind as it moves.
    for (const Vector3Int cell : {Vector3Int{0, 0, 1}, Vector3Int{1, 0, 1}}) {
        const GridCube& cube = s.Cube(cell.x, cell.y, cell.z);
        EXPECT_FALSE(cube.Hovered());
        EXPECT_EQ(FaceValue(cube, GridSide::Floor, "_Hovered"), 0.0f);
        for (GridSide side : kSides) EXPECT_EQ(FaceValue(cube, side, "_CanPlace"), 1.0f);
    }
    EXPECT_EQ(FaceValue(s.Cube(0, 0, 1), GridSide::LeftWall, "_Hovered"), 0.0f);
}

// Fading faces and faces shown again after a turn are under no item: none may look blocked.
TEST(HideGrid, ClearsEveryFlagAndHoverAndLeavesEveryFaceCalm) {
    GridScene s;
    s.Build(MakeRoom({3, 2, 3}, 0.5f, {{true, {{2, 0, 2}}}}));
    s.grid.ShowGrid(CanPlaceOptions::All, {1, 1, 1});
    Vector3Int adjusted{};
    ASSERT_TRUE(s.grid.ShowItemBoundsOnGrid(kFloor, {1, 1, 1}, {1, 0, 1}, {}, adjusted, {1, 0, 1}));
    s.grid.HideGrid(CanPlaceOptions::All);
    // HideGrid settles everything but the fade before it returns. The chest at (2, 0, 2) had
    // geometry colliders switched on for the faces around it, and these must go at once too,
    // although the quads are still fading.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 3; ++k) {
                const GridCube& cube = s.Cube(i, j, k);
                EXPECT_FALSE(cube.GridEnabled(CanPlaceOptions::All));
                EXPECT_FALSE(cube.Hovered());
                for (GridSide side : kSides) {
                    EXPECT_EQ(FaceValue(cube, side, "_Hovered"), 0.0f);
                    EXPECT_EQ(FaceValue(cube, side, "_CanPlace"), 1.0f);
                    EXPECT_FALSE(GeometryColliderActive(cube, side));
                }
            }
        }
    }
    s.Advance(0.3f);
    EXPECT_TRUE(ShownFaces(s, {3, 2, 3}).empty());

    // Only the given sides fade out.
    s.grid.ShowGrid(CanPlaceOptions::All, {1, 1, 1});
    // The three cubes below lie on one surface each: x = 0 is the left wall, y = 0 the floor and z
    // = 0 the right wall.
    s.grid.HideGrid(kLeftWall);
    EXPECT_FALSE(s.Cube(0, 1, 1).GridEnabled(kLeftWall));
    EXPECT_TRUE(s.Cube(1, 0, 1).GridEnabled(kFloor));
    EXPECT_TRUE(s.Cube(1, 1, 0).GridEnabled(kRightWall));
}

// A wall item turned to the other wall after a blocked hover: the touch controller hides the
// grid and shows the other wall's cells, none of which is under the item yet.
TEST(ShowGrid, AfterATurnFromABlockedPlaceEveryShownFaceLooksCalm) {
    GridScene s;
    s.Build(MakeRoom({3, 3, 3}, 0.5f, {}));
    // Item 0 takes the very place that the hover asks for next, so the hover is blocked and sets
    // _CanPlace to 0, which HideGrid then has to undo.
    s.grid.SetObjectFilling(0, kLeftWall, {1, 1, 1}, {1, 1, 0}, {}, {1, 1, 0});
    s.grid.ShowGrid(kLeftWall, {1, 1, 1});
    Vector3Int adjusted{};
    ASSERT_FALSE(
        s.grid.ShowItemBoundsOnGrid(kLeftWall, {1, 1, 1}, {1, 1, 0}, {}, adjusted, {1, 1, 0}));
    s.grid.HideGrid(CanPlaceOptions::All);
    s.grid.ShowGrid(kRightWall, {1, 1, 1});
    s.Advance(0.1f);  // the left wall is still fading out, the right one fading in

    int seen = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                const GridCube& cube = s.Cube(i, j, k);
                for (GridSide side : kSides) {
                    // Inactive quads are skipped, as a player cannot see them. The count makes
                    // sure that the loop has not passed without looking at a face.
                    if (!FaceObjectActive(cube, side)) continue;
                    ++seen;
                    EXPECT_EQ(FaceValue(cube, side, "_CanPlace"), 1.0f)
                        << FaceName(side, {i, j, k});
                }
            }
        }
    }
    EXPECT_GT(seen, 9) << "both walls' faces are on screen";
}

}  // namespace
}  // namespace game::grid_test
