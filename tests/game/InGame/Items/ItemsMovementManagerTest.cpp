/*
 * Drives the decoration scene with simulated touches and checks what the items, the grid and the
 * event log show afterwards. The scene tests load a level, press on an item, move the finger and
 * let go, while frames are stepped so that timers and movements can advance. Screen points are
 * derived from positions in the room, so the touches follow its size. The last test needs no scene
 * and checks the mapping from an item's allowed surfaces to a grid side.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/DecorationScene.h"
#include "tests/CaseName.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using decoration_test::DecorationSceneTest;
using decoration_test::kFrame;
using engine::Vector2;
using engine::Vector3;

class LevelsPlayedByTouch : public DecorationSceneTest,
                            public testing::WithParamInterface<std::string> {};

// Every item goes down by press, drag and release on the real camera and colliders; the level
// completes once, after the last item.
TEST_P(LevelsPlayedByTouch, EveryItemPlacedCompletesTheLevelOnce) {
    Load(GetParam(), true);
    PlaceAll();
    const auto items = app.GetScene().FindObjectsOfType<ItemMovement>();
    // Without this check a level that loaded no items would pass the loop below without testing
    // anything.
    ASSERT_FALSE(items.empty());
    for (const ItemMovement* item : items) {
        EXPECT_TRUE(item->Placed()) << "item " << item->Id();
        EXPECT_TRUE(OnGrid(item->Id())) << "item " << item->Id();
        // At least one, since an item that is put down again logs the event again.
        EXPECT_GE(log.Count("ItemPlaced " + std::to_string(item->Id())), 1);
    }
    // The count rules out a repeated completion, and the last-line check rules out a completion
    // logged before the final placement.
    EXPECT_EQ(log.Count("OnLevelCompleted"), 1);
    EXPECT_EQ(log.lines.back(), "OnLevelCompleted");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelsPlayedByTouch,
                         testing::Values("level_01", "level_02", "level_05", "level_08"),
                         CaseName());

// A placed item dropped on cells another item fills goes back to its old place and is placed
// again there.
TEST_F(DecorationSceneTest, PlacedItemDroppedWhereItDoesNotFitReturnsToItsPlace) {
    Load("level_02", true);
    // Stops as soon as item 1 stands, or after 1200 frames, so a stalled run fails at the next
    // assertion instead of hanging.
    for (int frame = 0; frame < 60 * 20 && !Item(1).Placed(); ++frame) app.Step(kFrame);
    ASSERT_TRUE(Item(0).Placed() && Item(1).Placed());
    // From here the test moves the finger itself; autoplay left running could place further items
    // and add lines to the log.
    app.GetScene().FindObjectOfType<DecorationAutoplay>()->SetEnabled(false);
    Run(0.6f);
    log.lines.clear();

    ItemMovement& lamp = Item(1);
    const Vector3 before = lamp.transform().Position();
    const engine::Vector3Int placedAt = lamp.PlacedGridCubeIndexes();
    const GridManager& grid = *GridManager::instance();
    const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
    // Half a cell below the cube's position is the floor point under it, which is what the screen
    // conversion takes.
    const Vector3 occupied =
        grid.GetGridCube(Item(0).PlacedGridCubeIndexes())->transform().Position() -
        Vector3{0.0f, half, 0.0f};
    const Vector2 from = ScreenOf(lamp);
    const Vector2 to = ScreenForFloorPoint(occupied, CanPlaceOptions::Floor);
    Down(from);
    for (int step = 1; step <= 10; ++step)
        Move(glm::mix(from, to, static_cast<float>(step) / 10.0f));
    Run(0.1f);
    Up(to);
    Run(0.6f);

    // Comparing the whole log also shows that the lamp was not sent to storage on the way.
    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced 1"});
    EXPECT_TRUE(lamp.Placed());
    EXPECT_EQ(lamp.PlacedGridCubeIndexes(), placedAt);
    EXPECT_NEAR(glm::distance(lamp.transform().Position(), before), 0.0f, 1e-3f);
    EXPECT_TRUE(OnGrid(1));
}

// A left-wall item carried into the right wall's floor zone turns once the finger has stayed
// there 1.0 s; leaving the zone earlier starts the count again.
TEST_F(DecorationSceneTest, WallItemTurnsAfterLingeringInTheOtherWallsZone) {
    Load("level_02", false);
    ItemMovement& painting = Item(3);
    ASSERT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    const RoomData& room = *GridManager::instance()->CurrentRoomData();
    const float width = room.CellSize() * static_cast<float>(room.RoomSize().x);
    // The room extends towards negative x and positive z, hence the minus sign on the width in
    // both points.
    const float depth = room.CellSize() * static_cast<float>(room.RoomSize().z);
    // Near the right wall (z = 0) and far from the left one (x = 0).
    const Vector2 rightZone =
        ScreenForFloorPoint({-width * 0.8f, 0.0f, depth * 0.1f}, CanPlaceOptions::LeftWall);
    const Vector2 leftZone =
        ScreenForFloorPoint({-width * 0.1f, 0.0f, depth * 0.8f}, CanPlaceOptions::LeftWall);

    Down(ScreenOf(painting));
    Move(rightZone);
    Run(0.8f);
    EXPECT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    Move(leftZone);  // back in its own zone: the count starts again
    Move(rightZone);
    // The two stays add up to 1.6 s, so a count that survived the trip to the left zone would have
    // turned the painting by now.
    Run(0.8f);
    EXPECT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    // Brings the unbroken stay to 1.2 s, past the 1.0 s limit.
    Run(0.4f);
    EXPECT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::RightWall);
    EXPECT_TRUE(painting.Flipped());
    Up(rightZone);
}

TEST(ItemsMovementManager, GridTypeForItemMatchesOnlySingleWalls) {
    struct Case {
        CanPlaceOptions options;
        GridSide side;
    };
    // Combinations matter here: Floor with LeftWall contains a wall and still gives Floor, so
    // testing for a single wall flag would not be enough. Both walls together, and no surface at
    // all, give Floor too.
    const Case cases[] = {
        {CanPlaceOptions::Floor, GridSide::Floor},
        {CanPlaceOptions::LeftWall, GridSide::LeftWall},
        {CanPlaceOptions::RightWall, GridSide::RightWall},
        {CanPlaceOptions::All, GridSide::Floor},
        {CanPlaceOptions::Floor | CanPlaceOptions::LeftWall, GridSide::Floor},
        {CanPlaceOptions::LeftWall | CanPlaceOptions::RightWall, GridSide::Floor},
        {CanPlaceOptions::None, GridSide::Floor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemsMovementManager::GetGridTypeForItem(c.options), c.side)
            << static_cast<int>(c.options);
    }
}

}  // namespace
}  // namespace game
