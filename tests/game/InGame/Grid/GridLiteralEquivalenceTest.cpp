/*
 * Drags random items through random rooms on two grids in lockstep and stops at the first visible
 * difference. One grid answers through its own GridManager; the other, plain, is driven by
 * LiteralGridReference for showing, adjusting, bounds and hiding, while filling and removal go to
 * its manager directly. Each hold picks an item, shows the grid, runs 13 frames, releases and
 * hides, and FirstDifference compares the cubes after showing, after each frame and after hiding.
 * Both grids need the same calls in the same order, because the fillings one hold leaves decide
 * what fits in the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "tests/game/InGame/Grid/GridDragTable.h"
#include "tests/game/InGame/Grid/GridScene.h"
#include "tests/game/InGame/Grid/LiteralGridReference.h"

namespace game::grid_test {
namespace {

using engine::Vector3Int;

std::string Str(Vector3Int v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// Everything a player or the touch controller can see of a cube.
std::string FirstDifference(const GridManager& a, const GridManager& b, Vector3Int roomSize) {
    // Static, so the four names are looked up once although the comparison runs for each frame.
    static const int kValues[] = {
        engine::Shader::PropertyToID("_Enabled"), engine::Shader::PropertyToID("_Hovered"),
        engine::Shader::PropertyToID("_CanPlace"), engine::Shader::PropertyToID("_NotEmpty")};
    for (int i = 0; i < roomSize.x; ++i) {
        for (int j = 0; j < roomSize.y; ++j) {
            for (int k = 0; k < roomSize.z; ++k) {
                // The cubes are dereferenced unchecked, so roomSize must not exceed either grid.
                const GridCube& x = *a.GetGridCube({i, j, k});
                const GridCube& y = *b.GetGridCube({i, j, k});
                const std::string at = " of cube " + Str({i, j, k});
                if (x.Hovered() != y.Hovered()) return "hovered" + at;
                for (GridSide side : kSides) {
                    const std::string face =
                        " of face " + std::to_string(static_cast<int>(side)) + at;
                    if (x.GridEnabled(OptionsOf(side)) != y.GridEnabled(OptionsOf(side))) {
                        return "shown" + face;
                    }
                    if (FaceObjectActive(x, side) != FaceObjectActive(y, side))
                        return "quad" + face;
                    if (GeometryColliderActive(x, side) != GeometryColliderActive(y, side)) {
                        return "geometry collider" + face;
                    }
                    const engine::Material& mx = *x.FaceRenderer(side)->Materials().front();
                    const engine::Material& my = *y.FaceRenderer(side)->Materials().front();
                    for (const int value : kValues) {
                        if (mx.GetFloat(value) != my.GetFloat(value)) {
                            return "material value " + std::to_string(value) + face;
                        }
                    }
                }
            }
        }
    }
    // An empty string means no difference, so callers compare with "" and a failure prints the
    // differing place itself.
    return {};
}

// Item and cube of the last successful release, enough to repeat SetObjectFilling when a later
// drag ends blocked.
struct Placed {
    GridDragTable::Item item;
    Vector3Int cube;
};

TEST(GridDragFrames, MatchThePlainScansOnARandomisedTableOfDrags) {
    const Vector3Int roomSize{8, 6, 8};
    for (const unsigned seed : {1u, 7u, 23u}) {
        GridDragTable table(seed, roomSize);
        GridScene s;
        GridManager& plain =
            s.scene.CreateGameObject("PlainGridManager").AddComponent<GridManager>();
        plain.Configure(GridCubeTemplate(kGridLayer, kGeometryLayer), nullptr);
        const auto room = MakeRoom(roomSize, 0.5f, table.FixedObjects(5, 3));
        s.Build(room);
        plain.Initialize(*MakeLevel(room), s.roomRoot);
        const LiteralGridReference reference(plain);
        // The grids must agree before the first drag, or later differences would say nothing about
        // the drag calls. An ASSERT leaves the whole test, so a mismatch also skips the remaining
        // seeds.
        ASSERT_EQ(FirstDifference(s.grid, plain, roomSize), "");

        std::map<int, Placed> placed;
        int nextId = 0;
        int fitting = 0;
        int blocked = 0;
        for (int hold = 0; hold < 40; ++hold) {
            // Pick up a placed item now and then, else a new one from storage.
            int id = nextId;
            // Drawn even when a placed item then replaces it. nextId grows only for new items, and
            // a new item that never lands still uses up its id.
            GridDragTable::Item item = table.RandomItem();
            if (!placed.empty() && table.Uniform(0, 2) == 0) {
                auto picked = placed.begin();
                std::advance(picked, table.Uniform(0, static_cast<int>(placed.size()) - 1));
                id = picked->first;
                item = picked->second.item;
                // The item's own cells are freed first, or it would block its own drag. Its entry
                // in placed stays, because a blocked release puts it back there.
                s.grid.RemoveObjectFilling(id);
                plain.RemoveObjectFilling(id);
            } else {
                ++nextId;
            }
            const std::string what =
                "seed " + std::to_string(seed) + " hold " + std::to_string(hold);

            s.grid.ShowGrid(item.options, item.size);
            reference.ShowGrid(item.options, item.size);
            ASSERT_EQ(FirstDifference(s.grid, plain, roomSize), "") << what << " shown";

            // The finger snaps to cubes showing the face of the item's side (the floor for
            // items of several surfaces); now and then any cube is asked for as well.
            const GridSide side = item.options == CanPlaceOptions::LeftWall    ? GridSide::LeftWall
                                  : item.options == CanPlaceOptions::RightWall ? GridSide::RightWall
                                                                               : GridSide::Floor;
            // Read from s.grid alone, which is enough because the check above has just found both
            // grids equal.
            std::vector<Vector3Int> snapCubes;
            for (int i = 0; i < roomSize.x; ++i) {
                for (int j = 0; j < roomSize.y; ++j) {
                    for (int k = 0; k < roomSize.z; ++k) {
                        if (s.Cube(i, j, k).GridEnabled(OptionsOf(side)))
                            snapCubes.push_back({i, j, k});
                    }
                }
            }
            Vector3Int cube = table.RandomCube();
            std::optional<Vector3Int> fittingCube;
            bool fits = false;
            // A drag across the room, then back to the last cube where the item fitted.
            for (int frame = 0; frame < 13; ++frame) {
                // Frames 4 and 9 jump to a random cube. Frame 12 returns to the last fitting cube,
                // or stays on the cube of frame 11 when nothing fitted.
                if (frame < 12) {
                    cube = frame % 5 == 4 ? table.RandomCube()
                                          : table.NearbyCubeAmong(snapCubes, cube);
                } else if (fittingCube) {
                    cube = *fittingCube;
                }
                // The touch controller always passes the same cube twice; other last cubes
                // reach the remaining branches of the push.
                const Vector3Int last = frame % 3 == 2 ? table.RandomCube() : cube;
                // Frames 2, 5, 8 and 11 pass a random last cube here; the bounds calls below get
                // the same cube twice.
                ASSERT_EQ(s.grid.AdjustGridPosition(item.options, cube, item.size, last),
                          reference.AdjustGridPosition(item.options, cube, item.size, last))
                    << what << " cube " << Str(cube) << " last " << Str(last);

                // The start values differ, so the comparison also fails if neither call writes its
                // result.
                Vector3Int adjusted{-1, -1, -1};
                Vector3Int plainAdjusted{-2, -2, -2};
                fits = s.grid.ShowItemBoundsOnGrid(item.options, item.size, cube, item.holes,
                                                   adjusted, cube);
                ASSERT_EQ(fits, reference.ShowItemBoundsOnGrid(item.options, item.size, cube,
                                                               item.holes, plainAdjusted, cube))
                    << what << " cube " << Str(cube);
                ASSERT_EQ(adjusted, plainAdjusted) << what << " cube " << Str(cube);
                if (fits) fittingCube = cube;
                (fits ? fitting : blocked) += 1;
                s.app.Step(0.05f);
                ASSERT_EQ(FirstDifference(s.grid, plain, roomSize), "")
                    << what << " frame " << frame;
            }

            // Released: at the last cube when it fits, else back where it stood, if anywhere.
            if (fits) placed[id] = {item, cube};
            // fits now holds the verdict of frame 12. An entry exists if that frame fitted or the
            // item was picked up from the room; a new item that ended blocked has none and fills
            // nothing.
            if (placed.contains(id)) {
                const Placed& at = placed.at(id);
                s.grid.SetObjectFilling(id, at.item.options, at.item.size, at.cube, at.item.holes,
                                        at.cube);
                plain.SetObjectFilling(id, at.item.options, at.item.size, at.cube, at.item.holes,
                                       at.cube);
            }
            s.grid.HideGrid(CanPlaceOptions::All);
            reference.HideGrid(CanPlaceOptions::All);
            ASSERT_EQ(FirstDifference(s.grid, plain, roomSize), "") << what << " hidden";
            s.app.Step(0.05f);
        }
        // The table must exercise both outcomes and leave a furnished room behind.
        EXPECT_GT(fitting, 100) << seed;
        // The two counters add up to 40 holds of 13 frames, 520 for each seed.
        EXPECT_GT(blocked, 200) << seed;
        EXPECT_GE(placed.size(), 10u) << seed;
    }
}

}  // namespace
}  // namespace game::grid_test
