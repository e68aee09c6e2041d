#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "tests/CaseName.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using decoration_test::DecorationSceneTest;
using decoration_test::kFrame;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

const RoomData& Room() {
    return *GridManager::instance()->CurrentRoomData();
}

// Above the room corner and higher than the walls: the finger ray passes over the room and
// meets the floor plane behind the corner, outside the floor touch area.
Vector3 AboveTheCorner() {
    const float cell = Room().CellSize();
    return {0.0f, cell * static_cast<float>(Room().RoomSize().y + 1), 0.0f};
}

// Just in front of the room's front corner, beyond the cells: the finger ray meets only the
// floor zone, and half a cell's diagonal step from there lies over the front corner cube.
Vector3 InFrontOfTheRoom() {
    const float cell = Room().CellSize();
    const Vector3Int size = Room().RoomSize();
    return {-cell * static_cast<float>(size.x) - cell / 8.0f, 0.0f,
            cell * static_cast<float>(size.z) + cell / 3.0f};
}

// A floor cube deep in one wall's floor zone: next to that wall and away from the other.
Vector3Int FloorCubeInZone(const std::string& zone) {
    const Vector3Int size = Room().RoomSize();
    return zone == "LeftWall" ? Vector3Int{0, 0, size.z - 1} : Vector3Int{size.x - 2, 0, 0};
}

std::string TagUnderFinger(ItemsMovementManager& controller, Vector2 at) {
    std::optional<engine::RaycastHit> hit;
    if (!controller.CheckFloorUnderTouch(at, hit)) return "";
    return hit->gameObject->Tag();
}

// ---------------------------------------------------------------------------------------------
// Floor items turn after lingering in the zone of the wall they do not face.

struct TurnCase {
    const char* name;
    const char* level;
    int item;
    bool nearRightWall;
    const char* turnsUnflippedIn;  // the other zone turns it back
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class FloorItemTurn : public DecorationSceneTest, public testing::WithParamInterface<TurnCase> {
protected:
    // Holds the finger still in a zone where the item should turn, checking every floor
    // evaluation: below the threshold nothing turns and the frame's time is added; the first
    // evaluation at or above it turns the item and clears the timer. Returns how many
    // evaluations it took, the turning one included.
    int EvaluationsUntilTurn(ItemMovement& item, Vector2 at) {
        ItemsMovementManager& controller = Controller();
        const float threshold = controller.GetTimeForFlip(item.CurrentCanPlaceOptions());
        const bool flippedBefore = item.Flipped();
        for (int evaluation = 1; evaluation <= 90; ++evaluation) {
            const float accumulated = controller.FlipTimer();
            if (evaluation == 1) {
                Move(at);
            } else {
                app.Step(kFrame);
            }
            if (item.Flipped() != flippedBefore) {
                EXPECT_GE(accumulated, threshold) << "turned early, at evaluation " << evaluation;
                EXPECT_EQ(controller.FlipTimer(), 0.0f);
                return evaluation;
            }
            EXPECT_LT(accumulated, threshold) << "not turned at evaluation " << evaluation;
            EXPECT_FLOAT_EQ(controller.FlipTimer(), accumulated + kFrame);
            if (accumulated >= threshold) return -1;
        }
        ADD_FAILURE() << "never turned";
        return -1;
    }
};

TEST_P(FloorItemTurn, TurnsAtTheFirstEvaluationPastHalfASecondInTheOtherZone) {
    const TurnCase& c = GetParam();
    Load(c.level, false, decoration_test::WithLounge());
    ItemMovement& item = Item(c.item);
    ASSERT_EQ(item.CurrentCanPlaceOptions(), CanPlaceOptions::Floor);
    ASSERT_EQ(item.ItemData()->PositionNearRightWall(), c.nearRightWall);
    const std::string turnZone = c.turnsUnflippedIn;
    const std::string otherZone = turnZone == "LeftWall" ? "RightWall" : "LeftWall";
    // On matching floor cells, so each drag frame evaluates the zone exactly once.
    const Vector2 turning =
        ScreenForFace(FloorCubeInZone(turnZone), GridSide::Floor, CanPlaceOptions::Floor);
    const Vector2 other =
        ScreenForFace(FloorCubeInZone(otherZone), GridSide::Floor, CanPlaceOptions::Floor);
    const Vector2 offTheFloor = ScreenForFloorPoint(AboveTheCorner(), CanPlaceOptions::Floor);
    ItemsMovementManager& controller = Controller();

    Down(GripOf(item));
    ASSERT_EQ(controller.HeldItem(), &item);
    ASSERT_EQ(TagUnderFinger(controller, turning), turnZone);
    ASSERT_EQ(TagUnderFinger(controller, other), otherZone);
    ASSERT_EQ(TagUnderFinger(controller, offTheFloor), "");

    // Its own zone never turns it.
    Move(other);
    Run(0.8f);
    EXPECT_FALSE(item.Flipped());
    EXPECT_EQ(controller.FlipTimer(), 0.0f);
    EXPECT_EQ(controller.CurrentGridCube(), Cube(FloorCubeInZone(otherZone)));

    // Going back to its own zone, or off the floor, before the time is up starts the count again.
    for (const Vector2 away : {other, offTheFloor}) {
        Move(turning);
        Run(0.3f);
        EXPECT_GT(controller.FlipTimer(), 0.25f);
        Move(away);
        EXPECT_EQ(controller.FlipTimer(), 0.0f);
        EXPECT_FALSE(item.Flipped());
    }

    const int toTurn = EvaluationsUntilTurn(item, turning);
    EXPECT_TRUE(item.Flipped());
    EXPECT_EQ(item.CurrentCanPlaceOptions(), CanPlaceOptions::Floor);
    // 1/60 s frames: the threshold is reached after about 30 of them.
    EXPECT_NEAR(static_cast<float>(toTurn - 1) * kFrame, 0.5f, kFrame);
    EXPECT_EQ(controller.CurrentGridCube(), Cube(FloorCubeInZone(turnZone)));

    // Turned, it faces this zone's wall and stays as it is.
    Run(0.8f);
    EXPECT_TRUE(item.Flipped());
    EXPECT_EQ(controller.FlipTimer(), 0.0f);

    // Now the other zone is the wrong one, and turns it back.
    const int toTurnBack = EvaluationsUntilTurn(item, other);
    EXPECT_FALSE(item.Flipped());
    EXPECT_EQ(toTurnBack, toTurn);
    Up(other);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, FloorItemTurn,
    testing::Values(TurnCase{"ArmchairNearRightWall", "level_02", 0, true, "LeftWall"},
                    TurnCase{"TvStandNotNearRightWall", "test_lounge", 2, false, "RightWall"}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// When the finger ray misses the cells, the cube comes from probing from the floor point.

struct ProbeCase {
    const char* name;
    const char* level;
    int item;
    GridSide side;      // the item's cells
    Vector3Int first;   // a cube it is dragged onto first
    Vector3Int probed;  // the cube the probe from in front of the room finds
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class ProbeFromTheFloor : public DecorationSceneTest,
                          public testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeFromTheFloor, SnapsToTheProbedCubeOnlyWhileItHasACube) {
    const ProbeCase& c = GetParam();
    Load(c.level, false, decoration_test::WithLounge());
    ItemMovement& item = Item(c.item);
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    ItemsMovementManager& controller = Controller();
    const Vector2 inFront = ScreenForFloorPoint(InFrontOfTheRoom(), surface);
    ASSERT_NE(c.first, c.probed);

    Down(GripOf(item));
    ASSERT_EQ(controller.HeldItem(), &item);
    std::optional<engine::RaycastHit> hit;
    ASSERT_FALSE(controller.CheckGridUnderTouch(inFront, hit));
    ASSERT_TRUE(controller.CheckFloorUnderTouch(inFront, hit));

    // No cube yet: a single probe from the floor point, which lies beyond the cells, finds none
    // (a second one, half a cell towards the corner, would).
    Move(inFront);
    EXPECT_EQ(controller.CurrentGridCube(), nullptr);

    // With a cube to lose the probe steps towards the corner until it meets a cell.
    Move(ScreenForFace(c.first, c.side, surface));
    ASSERT_EQ(controller.CurrentGridCube(), Cube(c.first));
    Move(inFront);
    EXPECT_EQ(controller.CurrentGridCube(), Cube(c.probed));

    Up(inFront);
    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced " + std::to_string(c.item)});
    EXPECT_EQ(item.PlacedGridCubeIndexes(), c.probed);
    EXPECT_EQ(item.CurrentCanPlaceOptions(), surface);
}

// The floor probe starts ten cells up and goes down; the left-wall probe starts two cells up and
// goes towards the wall, so it meets the second row. An item that may stand anywhere probes down
// like a floor item.
INSTANTIATE_TEST_SUITE_P(
    Touch, ProbeFromTheFloor,
    testing::Values(
        ProbeCase{"FloorArmchair", "level_02", 0, GridSide::Floor, {1, 0, 1}, {2, 0, 2}},
        ProbeCase{"AllSurfacesSpeaker", "test_lounge", 3, GridSide::Floor, {1, 0, 2}, {5, 0, 3}},
        ProbeCase{"LeftWallPainting", "level_02", 3, GridSide::LeftWall, {0, 0, 0}, {0, 1, 2}}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Leaving the floor touch area.

struct LiftCase {
    const char* name;
    int item;
    Vector3Int cube;
    GridSide side;
    bool placedBefore;
    bool backInBeforeLifting;
};

void PrintTo(const LiftCase& c, std::ostream* os) {
    *os << c.name;
}

class LiftOffTheFloor : public DecorationSceneTest, public testing::WithParamInterface<LiftCase> {};

TEST_P(LiftOffTheFloor, LiftedOutsideGoesToStorageAndComingBackKeepsTheDrag) {
    const LiftCase& c = GetParam();
    Load("level_02", false);
    ItemMovement& item = Item(c.item);
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    ItemsMovementManager& controller = Controller();
    const Vector2 inside = ScreenForFace(c.cube, c.side, surface);
    const Vector2 outside = ScreenForFloorPoint(AboveTheCorner(), surface);
    const Vector2 screen(app.ScreenSize());
    ASSERT_TRUE(outside.x > 0.0f && outside.y > 0.0f && outside.x < screen.x &&
                outside.y < screen.y)
        << outside.x << ", " << outside.y;
    const std::string id = std::to_string(c.item);

    if (c.placedBefore) {
        Down(GripOf(item));
        Move(inside);
        Up(inside);
        ASSERT_TRUE(item.Placed());
        Run(0.6f);
        log.lines.clear();
    }

    Down(GripOf(item));
    ASSERT_EQ(controller.HeldItem(), &item);
    Move(inside);
    ASSERT_EQ(controller.CurrentGridCube(), Cube(c.cube));
    Move(outside);
    EXPECT_EQ(controller.CurrentGridCube(), nullptr);
    EXPECT_EQ(controller.HeldItem(), &item);

    if (c.backInBeforeLifting) {
        Move(inside);
        EXPECT_EQ(controller.CurrentGridCube(), Cube(c.cube));
        Up(inside);
        EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced " + id});
        EXPECT_TRUE(item.Placed());
        EXPECT_TRUE(OnGrid(c.item));
        EXPECT_EQ(item.PlacedGridCubeIndexes(), c.cube);
    } else {
        Up(outside);
        EXPECT_EQ(log.lines, std::vector<std::string>{"ItemReturnedToStorage " + id});
        EXPECT_FALSE(item.Placed());
        EXPECT_FALSE(OnGrid(c.item));
    }
    EXPECT_EQ(controller.HeldItem(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, LiftOffTheFloor,
    testing::Values(LiftCase{"FloorItemLiftedOutside", 0, {1, 0, 1}, GridSide::Floor, false, false},
                    LiftCase{"PlacedItemLiftedOutside", 0, {1, 0, 1}, GridSide::Floor, true, false},
                    LiftCase{
                        "WallItemLiftedOutside", 3, {0, 1, 1}, GridSide::LeftWall, false, false},
                    LiftCase{"FloorItemBackInside", 0, {1, 0, 1}, GridSide::Floor, false, true},
                    LiftCase{"WallItemBackInside", 3, {0, 1, 1}, GridSide::LeftWall, false, true}),
    CaseName());

// ---------------------------------------------------------------------------------------------

// A placed item turned during the drag and let go where it does not fit goes back to where it
// stood, turned as it was when it was put down there.
TEST_F(DecorationSceneTest, TurnedItemDroppedWhereItDoesNotFitGoesBackUnturned) {
    Load("level_02", false);
    ItemMovement& armchair = Item(0);
    ItemMovement& lamp = Item(1);
    ItemsMovementManager& controller = Controller();
    const Vector3Int armchairCube{1, 0, 1};
    // Deep in the zone that turns the armchair, and taken by the lamp.
    const Vector3Int taken = FloorCubeInZone("LeftWall");
    const auto onFloor = [&](Vector3Int cube) {
        return ScreenForFace(cube, GridSide::Floor, CanPlaceOptions::Floor);
    };
    for (const auto& [item, cube] : {std::pair{&armchair, armchairCube}, std::pair{&lamp, taken}}) {
        Down(GripOf(*item));
        Move(onFloor(cube));
        Up(onFloor(cube));
        ASSERT_TRUE(item->Placed()) << "item " << item->Id();
        ASSERT_EQ(item->PlacedGridCubeIndexes(), cube);
        Run(0.6f);
    }
    ASSERT_FALSE(armchair.Flipped());
    const Vector3Int size = armchair.CurrentGridSize();
    const std::vector<Vector3Int> holes = armchair.Holes();
    const auto facing = [&] { return armchair.transform().Rotation() * Vector3{0.0f, 0.0f, 1.0f}; };
    const Vector3 facedBefore = facing();
    log.lines.clear();

    Down(GripOf(armchair));
    ASSERT_EQ(controller.HeldItem(), &armchair);
    Move(onFloor(taken));
    ASSERT_EQ(controller.CurrentGridCube(), Cube(taken));
    Run(1.0f);
    ASSERT_TRUE(armchair.Flipped()) << "lingering in the other wall's zone turns it";
    ASSERT_LT(glm::dot(facing(), facedBefore), 0.5f);
    Up(onFloor(taken));

    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced 0"});
    EXPECT_EQ(controller.HeldItem(), nullptr);
    EXPECT_TRUE(armchair.Placed());
    EXPECT_FALSE(armchair.Flipped());
    EXPECT_EQ(armchair.CurrentGridSize(), size);
    EXPECT_EQ(armchair.Holes(), holes);
    EXPECT_EQ(armchair.PlacedGridCubeIndexes(), armchairCube);
    EXPECT_TRUE(OnGrid(0));
    EXPECT_TRUE(OnGrid(1)) << "the lamp keeps its cells";
    EXPECT_EQ(lamp.PlacedGridCubeIndexes(), taken);
    Run(0.6f);
    EXPECT_LT(glm::distance(facing(), facedBefore), 1e-3f) << "it faces as it did";
}

// A speaker may stand on every surface, yet the finger snaps it only to floor cells: over a
// shown wall cell it keeps the floor cube it had.
TEST_F(DecorationSceneTest, AllSurfacesItemSnapsOnlyToFloorCells) {
    Load("test_lounge", false, decoration_test::WithLounge());
    ItemMovement& speaker = Item(3);
    ASSERT_EQ(speaker.CurrentCanPlaceOptions(), CanPlaceOptions::All);
    ItemsMovementManager& controller = Controller();
    const auto touch = [&](Vector3Int cube, GridSide side) {
        return ScreenForFace(cube, side, CanPlaceOptions::All);
    };

    Down(GripOf(speaker));
    ASSERT_EQ(controller.HeldItem(), &speaker);
    const Vector3Int floorCube{3, 0, 2};
    Move(touch(floorCube, GridSide::Floor));
    ASSERT_EQ(controller.CurrentGridCube(), Cube(floorCube));

    struct Target {
        Vector3Int cube;
        GridSide side;
        CanPlaceOptions face;
    };
    // Low on the walls, so the finger ray goes on to the floor zone behind them and the drag
    // falls back to the floor point.
    const Target walls[] = {
        {{0, 0, 3}, GridSide::LeftWall, CanPlaceOptions::LeftWall},
        {{3, 0, 0}, GridSide::RightWall, CanPlaceOptions::RightWall},
    };
    for (const Target& wall : walls) {
        SCOPED_TRACE(testing::Message()
                     << "wall cube " << wall.cube.x << wall.cube.y << wall.cube.z);
        ASSERT_TRUE(Cube(wall.cube)->GridEnabled(wall.face));
        std::optional<engine::RaycastHit> hit;
        ASSERT_TRUE(controller.CheckGridUnderTouch(touch(wall.cube, wall.side), hit));
        ASSERT_NE(TagUnderFinger(controller, touch(wall.cube, wall.side)), "");
        Move(touch(wall.cube, wall.side));
        EXPECT_EQ(controller.CurrentGridCube(), Cube(floorCube));
    }
    const Vector3Int otherFloorCube{2, 0, 1};
    Move(touch(otherFloorCube, GridSide::Floor));
    EXPECT_EQ(controller.CurrentGridCube(), Cube(otherFloorCube));
    Up(touch(otherFloorCube, GridSide::Floor));
    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced 3"});
    EXPECT_EQ(speaker.PlacedGridCubeIndexes(), otherFloorCube);
    // Too short a drag for the zones to turn it.
    EXPECT_EQ(speaker.CurrentCanPlaceOptions(), CanPlaceOptions::All);
}

// ---------------------------------------------------------------------------------------------
// An item that entered through "ItemInLevel" is held: a press on another item leaves that one
// where it stands and the touch goes on with the held item.

class PressWhileHolding : public DecorationSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(PressWhileHolding, DoesNotPickTheItemUnderTheFinger) {
    const bool dragged = GetParam();
    Load("level_02", false);
    ItemMovement& armchair = Item(0);
    ItemMovement& lamp = Item(1);
    ItemsMovementManager& controller = Controller();
    const Vector3Int armchairCube{1, 0, 1};
    const Vector3Int lampCube{2, 0, 0};

    Down(GripOf(armchair));
    Move(ScreenForFace(armchairCube, GridSide::Floor, CanPlaceOptions::Floor));
    Up(ScreenForFace(armchairCube, GridSide::Floor, CanPlaceOptions::Floor));
    ASSERT_TRUE(armchair.Placed());
    Run(0.6f);
    log.lines.clear();

    ItemMovement* entering = &lamp;
    app.Events().Execute(ItemEvents::ItemInLevel, 1, entering);
    ASSERT_EQ(controller.HeldItem(), &lamp);

    const Vector2 onArmchair = GripOf(armchair);
    Down(onArmchair);
    EXPECT_EQ(controller.HeldItem(), &lamp);
    EXPECT_TRUE(OnGrid(0));  // a pick-up would have freed its cells
    if (dragged) {
        const Vector2 onCube = ScreenForFace(lampCube, GridSide::Floor, CanPlaceOptions::Floor);
        Move(onCube);
        EXPECT_EQ(controller.CurrentGridCube(), Cube(lampCube));
        Up(onCube);
        EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced 1"});
        EXPECT_EQ(lamp.PlacedGridCubeIndexes(), lampCube);
    } else {
        Up(onArmchair);
        EXPECT_EQ(log.lines, std::vector<std::string>{"ItemReturnedToStorage 1"});
    }
    EXPECT_EQ(controller.HeldItem(), nullptr);
    EXPECT_TRUE(armchair.Placed());
    EXPECT_TRUE(OnGrid(0));
    EXPECT_EQ(armchair.PlacedGridCubeIndexes(), armchairCube);
}

INSTANTIATE_TEST_SUITE_P(Touch, PressWhileHolding, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("ThenDragged")
                                                : std::string("ThenLifted");
                         });

}  // namespace
}  // namespace game
