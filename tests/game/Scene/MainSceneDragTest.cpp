#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Rooms/RoomData.h"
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
        Launch(Shipped().database.levels.at("level_02"));
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        const auto corners = engine::RectTransform::Of(Objects().consentAccept->gameObject()).WorldCorners();
        const Vector2 centre((corners[0] + corners[2]) * 0.5f);
        app->Input().PointerDown(centre);
        Frames(1);
        app->Input().PointerUp(centre);
        ASSERT_TRUE(
            RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        Frames(96);  // the camera and the platform settle
    }

    [[nodiscard]] ItemMovement& Armchair() const {
        for (ItemMovement* item : app->GetScene().FindObjectsOfType<ItemMovement>()) {
            if (item->Id() == 0) return *item;
        }
        ADD_FAILURE() << "no armchair";
        return *app->GetScene().FindObjectOfType<ItemMovement>();
    }
    [[nodiscard]] static Vector2 Screen(Vector3 point) {
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(point));
    }
    // The middle of a floor cube's bottom face, where its touch collider lies.
    [[nodiscard]] static Vector3 FloorFace(Vector3Int cube) {
        const GridManager& grid = *GridManager::instance();
        return grid.GetGridCube(cube)->transform().Position() -
               Vector3{0.0f, grid.CurrentRoomData()->CellSize() / 2.0f, 0.0f};
    }
    void PickArmchair(PointerKind pointer) {
        const auto* box = Armchair().gameObject().GetComponent<engine::BoxCollider>();
        app->Input().PointerDown(Screen(box->WorldBox().center), pointer);
        Frames(1);
        ASSERT_EQ(Objects().itemsController->HeldItem(), &Armchair());
    }
    void MoveTo(Vector2 at) {
        app->Input().PointerMove(at);
        Frames(1);
    }
    [[nodiscard]] GridCube* HeldOn() const { return Objects().itemsController->CurrentGridCube(); }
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
// quarter of the screen away; it stays on the cell it had.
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
    MoveTo(farBelow);
    EXPECT_EQ(HeldOn(), grid.GetGridCube(back));
    app->Input().PointerUp(farBelow);
    Frames(1);
}

}  // namespace
}  // namespace game
