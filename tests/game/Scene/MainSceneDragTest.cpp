#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/vibration/VibrationService.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Controls/WallTurnHint.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/Sounds/VibrationManager.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::PointerKind;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

// The second level's room in the game's own scene, furnished by hand with a mouse or a finger.
class MainSceneDrag : public MainSceneTest {
protected:
    void SetUp() override {
        Launch(Shipped().database.levels.at(level));
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        const auto corners =
            engine::RectTransform::Of(Objects().consentAccept->gameObject()).WorldCorners();
        const Vector2 centre((corners[0] + corners[2]) * 0.5f);
        app->Input().PointerDown(centre);
        Frames(1);
        app->Input().PointerUp(centre);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        Frames(96);  // the camera and the platform settle
    }

    [[nodiscard]] ItemMovement& Item(int id) const {
        for (ItemMovement* item : app->GetScene().FindObjectsOfType<ItemMovement>()) {
            if (item->Id() == id) return *item;
        }
        ADD_FAILURE() << "no item " << id;
        return *app->GetScene().FindObjectOfType<ItemMovement>();
    }
    [[nodiscard]] ItemMovement& Armchair() const { return Item(0); }
    [[nodiscard]] ItemMovement& Painting() const { return Item(3); }
    [[nodiscard]] static Vector2 Screen(Vector3 point) {
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(point));
    }
    // The middle of a floor cube's bottom face, where its touch collider lies.
    [[nodiscard]] static Vector3 FloorFace(Vector3Int cube) {
        const GridManager& grid = *GridManager::instance();
        return grid.GetGridCube(cube)->transform().Position() -
               Vector3{0.0f, grid.CurrentRoomData()->CellSize() / 2.0f, 0.0f};
    }
    // The middle of a wall cube's face on that wall.
    [[nodiscard]] static Vector3 WallFace(Vector3Int cube, GridSide side) {
        const GridManager& grid = *GridManager::instance();
        const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
        const Vector3 centre = grid.GetGridCube(cube)->transform().Position();
        return side == GridSide::LeftWall ? centre + Vector3{half, 0.0f, 0.0f}
                                          : centre + Vector3{0.0f, 0.0f, -half};
    }
    void Pick(ItemMovement& item, PointerKind pointer) {
        const auto* box = item.gameObject().GetComponent<engine::BoxCollider>();
        app->Input().PointerDown(Screen(box->WorldBox().center), pointer);
        Frames(1);
        ASSERT_EQ(Objects().itemsController->HeldItem(), &item);
    }
    void PickArmchair(PointerKind pointer) { Pick(Armchair(), pointer); }
    // The floor zone under a world point as the camera sees it: "LeftWall" or "RightWall".
    [[nodiscard]] static std::string ZoneUnder(Vector3 point) {
        const auto hit =
            engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay(Screen(point)),
                                     100.0f, LayersManager::instance()->FloorTouchLayer());
        return hit ? hit->gameObject->Tag() : "";
    }
    void MoveTo(Vector2 at) {
        app->Input().PointerMove(at);
        Frames(1);
    }
    // Picks the item up and carries it to `to` in small steps, as a hand would, and lets go.
    void Carry(ItemMovement& item, Vector2 to) {
        Pick(item, PointerKind::Mouse);
        const Vector2 from = Screen(item.transform().Position());
        for (int step = 1; step <= 20; ++step) MoveTo(from + (to - from) * (step / 20.0f));
        Frames(24);  // the item glides after the pointer
        app->Input().PointerUp(to);
        Frames(64);
    }
    [[nodiscard]] GridCube* HeldOn() const { return Objects().itemsController->CurrentGridCube(); }

    // The level the next SetUp plays.
    std::string level{"level_02"};
};

// A finger's ray is lifted so the item shows above it; the mouse's goes through the pointer.
TEST_F(MainSceneDrag, TheMouseSnapsToTheCellUnderThePointerAndAFingerToOneBehindIt) {
    const Vector3Int cube{1, 0, 1};
    const Vector2 at = Screen(FloorFace(cube));

    PickArmchair(PointerKind::Mouse);
    MoveTo(at);
    EXPECT_EQ(HeldOn(), GridManager::instance()->GetGridCube(cube));
    app->Input().PointerUp(at);
    Frames(64);

    PickArmchair(PointerKind::Finger);
    MoveTo(at);
    ASSERT_NE(HeldOn(), nullptr);
    EXPECT_NE(HeldOn(), GridManager::instance()->GetGridCube(cube));
}

// Below the floor's front edges the probe finds the nearest front cell, but only close by: a
// pointer far below the room (over the storage platform) does not pull the item to a cell a
// quarter of the screen away; there it holds no cell at all.
TEST_F(MainSceneDrag, TheProbeBelowTheFloorReachesOnlyNearbyCells) {
    const GridManager& grid = *GridManager::instance();
    const float cell = grid.CurrentRoomData()->CellSize();
    const Vector3Int size = grid.CurrentRoomData()->RoomSize();
    const Vector3Int front{size.x - 1, 0, size.z - 1};
    const Vector3Int back{0, 0, 0};
    // The diagonal from the back corner through the front corner, on the floor.
    const Vector3 towardsFront = glm::normalize(FloorFace(front) - FloorFace(back));

    PickArmchair(PointerKind::Mouse);
    MoveTo(Screen(FloorFace(back)));
    ASSERT_EQ(HeldOn(), grid.GetGridCube(back));
    MoveTo(Screen(FloorFace(front) + towardsFront * (1.2f * cell)));
    EXPECT_EQ(HeldOn(), grid.GetGridCube(front));

    MoveTo(Screen(FloorFace(back)));
    ASSERT_EQ(HeldOn(), grid.GetGridCube(back));
    const Vector2 farBelow = Screen(FloorFace(front) + towardsFront * (5.0f * cell));
    ASSERT_TRUE(Objects().itemsController->PointOnStorage(farBelow));
    MoveTo(farBelow);
    EXPECT_EQ(HeldOn(), nullptr);
    app->Input().PointerUp(farBelow);
    Frames(1);
}

// A placed item dragged from the room down onto the storage platform leaves its cell: over the
// platform it follows the pointer, and let go there it goes back to storage, off the grid.
TEST_F(MainSceneDrag, AnItemDraggedOntoTheStoragePlatformFollowsThePointerAndGoesBack) {
    const Vector3Int cube{1, 0, 1};
    ItemMovement& armchair = Armchair();
    const Vector3 slot = armchair.transform().Position();
    PickArmchair(PointerKind::Mouse);
    MoveTo(Screen(FloorFace(cube)));
    app->Input().PointerUp(Screen(FloorFace(cube)));
    Frames(64);
    ASSERT_TRUE(armchair.Placed());
    engine::VibrationService& motor = *VibrationManager::Service();
    ASSERT_FALSE(motor.Requests().empty());
    const engine::VibrationRequest placed = motor.Requests().back();

    PickArmchair(PointerKind::Mouse);
    const Vector2 from = Screen(FloorFace(cube));
    const Vector2 to = Screen(slot);
    for (int step = 1; step <= 20; ++step) MoveTo(from + (to - from) * (step / 20.0f));
    Frames(32);  // the item glides after the pointer
    EXPECT_EQ(HeldOn(), nullptr);
    EXPECT_LT(glm::distance(Screen(armchair.transform().Position()), to), 12.0f);
    app->Input().PointerUp(to);
    Frames(64);
    EXPECT_FALSE(armchair.Placed());
    // A return is felt too, more lightly than a placement.
    ASSERT_FALSE(motor.Requests().empty());
    ASSERT_EQ(motor.Requests().back().segments.size(), 1u);
    EXPECT_LT(motor.Requests().back().segments[0].milliseconds, placed.segments[0].milliseconds);
    EXPECT_EQ(Objects().itemsController->HeldItem(), nullptr);
    EXPECT_LT(glm::distance(armchair.transform().Position(), slot), 0.05f);
    EXPECT_TRUE(
        GridManager::instance()->GetGridCube(cube) != nullptr &&
        !GridManager::instance()->GridCubeNotEmpty(*GridManager::instance()->GetGridCube(cube)));
}

// Pointing at the other wall does not move a wall item there; holding it over the floor by
// that wall does. While a wall item is held, an arrow over that floor says so, and it moves to
// the other side once the item has turned.
TEST_F(MainSceneDrag, AHeldWallItemShowsWhereItTurns) {
    const WallTurnHint& hint = *app->GetScene().FindObjectOfType<WallTurnHint>();
    EXPECT_FALSE(hint.Shown());
    PickArmchair(PointerKind::Mouse);
    Frames(1);
    EXPECT_FALSE(hint.Shown()) << "a floor item turns without walls to change";
    app->Input().PointerUp(Screen(FloorFace({1, 0, 1})));
    Frames(64);

    ItemMovement& painting = Painting();
    ASSERT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    Pick(painting, PointerKind::Mouse);
    Frames(1);
    ASSERT_TRUE(hint.Shown());
    EXPECT_EQ(ZoneUnder(hint.transform().Position()), "RightWall");

    const Vector3Int size = GridManager::instance()->CurrentRoomData()->RoomSize();
    MoveTo(Screen(FloorFace({size.x - 1, 0, 0})));
    ASSERT_EQ(ZoneUnder(FloorFace({size.x - 1, 0, 0})), "RightWall");
    ASSERT_TRUE(RunUntil([&] { return painting.Flipped(); }, 128));
    Frames(1);
    EXPECT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::RightWall);
    ASSERT_TRUE(hint.Shown());
    EXPECT_EQ(ZoneUnder(hint.transform().Position()), "LeftWall");

    app->Input().PointerUp(Screen(FloorFace({size.x - 1, 0, 0})));
    Frames(2);
    EXPECT_FALSE(hint.Shown());
}

// However high the pointer goes, a held picture stays on its wall, under the wall's top edge.
TEST_F(MainSceneDrag, AWallItemNeverRisesAboveTheWallsTop) {
    const GridManager& grid = *GridManager::instance();
    const float cell = grid.CurrentRoomData()->CellSize();
    const Vector3Int size = grid.CurrentRoomData()->RoomSize();
    const float wallTop = grid.GetRoomCornerPosition().y + cell * static_cast<float>(size.y);
    ItemMovement& painting = Painting();
    const auto Top = [&] {
        const engine::OrientedBox box =
            painting.gameObject().GetComponent<engine::BoxCollider>()->WorldBox();
        float top = box.center.y;
        for (int axis = 0; axis < 3; ++axis)
            top += std::abs(box.axes[axis].y) * box.halfExtents[axis];
        return top;
    };

    Pick(painting, PointerKind::Mouse);
    // Up the left wall's middle column and on above the room.
    const Vector3 wallFoot = grid.GetGridCube({0, 0, size.z / 2})->transform().Position() +
                             Vector3{cell / 2.0f, -cell / 2.0f, 0.0f};
    float highest = 0.0f;
    for (float up = 0.0f; up <= 2.5f * cell * static_cast<float>(size.y); up += cell / 2.0f) {
        MoveTo(Screen(wallFoot + Vector3{0.0f, up, 0.0f}));
        Frames(24);  // the glide ends
        highest = std::max(highest, Top());
    }
    EXPECT_LE(highest, wallTop + 1e-3f);
    EXPECT_GT(highest, wallTop - cell) << "it did reach the top row";
    app->Input().PointerUp(Screen(wallFoot));
    Frames(1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A landscape desktop window, where the platform stands right of the room.
class MainSceneWideDrag : public MainSceneDrag {
protected:
    MainSceneWideDrag() { screenSize = {1280, 720}; }
};

// Items carried from the platform beside the room land on the floor and on a wall, and one
// carried back from the floor goes home to its own place on the platform.
TEST_F(MainSceneWideDrag, ItemsFromThePlatformBesideTheRoomArePlacedAndTakenBack) {
    const Vector3Int size = GridManager::instance()->CurrentRoomData()->RoomSize();
    ItemMovement& armchair = Armchair();
    const Vector3 slot = armchair.transform().Position();
    // The platform is right of the floor's right corner, not under the room.
    ASSERT_GT(Screen(slot).x, Screen(FloorFace({size.x - 1, 0, 0})).x);

    const Vector3Int cube{1, 0, 1};
    Carry(armchair, Screen(FloorFace(cube)));
    EXPECT_TRUE(armchair.Placed());
    EXPECT_TRUE(
        GridManager::instance()->GridCubeNotEmpty(*GridManager::instance()->GetGridCube(cube)));

    ItemMovement& painting = Painting();
    ASSERT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    Carry(painting, Screen(WallFace({0, 1, size.z / 2}, GridSide::LeftWall)));
    EXPECT_TRUE(painting.Placed());

    Carry(armchair, Screen(slot));
    EXPECT_FALSE(armchair.Placed());
    EXPECT_LT(glm::distance(armchair.transform().Position(), slot), 0.05f);
    EXPECT_FALSE(
        GridManager::instance()->GridCubeNotEmpty(*GridManager::instance()->GetGridCube(cube)));
}

// An attic bedroom on a small phone, whose wall lamp (item 5) belongs on the left wall.
class MainSceneCornerDrag : public MainSceneDrag {
protected:
    static constexpr int kLamp = 5;
    MainSceneCornerDrag() {
        level = "level_10";
        screenSize = {360, 800};
    }
    [[nodiscard]] bool DrawnPlaceable(const ItemMovement& item) const {
        const auto* renderer = item.gameObject().GetComponentInChildren<engine::Renderer>();
        return engine::LayerMask::FromLayers({renderer->gameObject().Layer()}) ==
               LayersManager::instance()->ItemsLayer();
    }
};

// Wherever the pointer goes on the walls by the corner, a wall lamp drawn as placeable is put
// down where it is drawn when let go, and one drawn as blocked is not.
TEST_F(MainSceneCornerDrag, AWallLampDrawnAsPlaceableByTheCornerIsPutDownThere) {
    ItemMovement& lamp = Item(kLamp);
    ASSERT_EQ(lamp.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
    const Vector3Int size = GridManager::instance()->CurrentRoomData()->RoomSize();
    int drawnPlaceable = 0;
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            SCOPED_TRACE(testing::Message() << "right wall cube " << i << "," << j);
            Pick(lamp, PointerKind::Mouse);
            const Vector2 start = Screen(WallFace({0, 1, 0}, GridSide::LeftWall));
            const Vector2 end = Screen(WallFace({i, j, 0}, GridSide::RightWall));
            for (int step = 0; step <= 16; ++step) MoveTo(start + (end - start) * (step / 16.0f));
            Frames(24);
            const bool placeable = DrawnPlaceable(lamp);
            drawnPlaceable += placeable ? 1 : 0;
            const Vector3 drawn = lamp.transform().Position();
            app->Input().PointerUp(end);
            Frames(64);
            EXPECT_EQ(lamp.Placed(), placeable);
            if (placeable) {
                EXPECT_LT(glm::distance(lamp.transform().Position(), drawn), 0.01f);
            }
            Frames(64);
        }
    }
    // By the corner the lamp keeps its left-wall cell; further along it is drawn as blocked.
    EXPECT_GT(drawnPlaceable, 0);
    EXPECT_LT(drawnPlaceable, size.x * size.y);
}

}  // namespace
}  // namespace game
