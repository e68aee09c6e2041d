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

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

const ContentDatabase& Content() {
    static const ContentLoader::Result loaded = ContentLoader::Load(NOOK_CONTENT_DIR);
    EXPECT_TRUE(loaded.errors.empty());
    return loaded.database;
}

// Counts the events the controller raises, in order.
struct EventLog {
    std::vector<std::string> lines;
    void OnPlaced(int id) { lines.push_back("ItemPlaced " + std::to_string(id)); }
    void OnReturned(int id, ItemMovement* /*item*/) {
        lines.push_back("ItemReturnedToStorage " + std::to_string(id));
    }
    void OnCompleted() { lines.push_back("OnLevelCompleted"); }
    [[nodiscard]] int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// The debug level scene of the game on a phone-sized screen, driven frame by frame.
class DecorationSceneTest : public testing::Test {
protected:
    void Load(const std::string& levelId, bool autoplay) {
        app.SetScreenSize({540, 960});
        scene = DecorationScene::Build(app, Content(), levelId, NOOK_FONT_DIR, autoplay);
        ASSERT_NE(scene, nullptr);
        engine::EventBus& events = app.Events();
        events.Register(ItemEvents::ItemPlacedEvent, &log, &EventLog::OnPlaced);
        events.Register(ItemEvents::ItemReturnedToStorage, &log, &EventLog::OnReturned);
        events.Register(LevelEvents::OnLevelCompleted, &log, &EventLog::OnCompleted);
        Run(1.2f);  // the platform slides in
    }
    void TearDown() override {
        engine::EventBus& events = app.Events();
        events.Unregister(ItemEvents::ItemPlacedEvent, &log, &EventLog::OnPlaced);
        events.Unregister(ItemEvents::ItemReturnedToStorage, &log, &EventLog::OnReturned);
        events.Unregister(LevelEvents::OnLevelCompleted, &log, &EventLog::OnCompleted);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) app.Step(kFrame);
    }
    [[nodiscard]] ItemMovement& Item(int id) {
        for (ItemMovement* item : app.GetScene().FindObjectsOfType<ItemMovement>()) {
            if (item->Id() == id) return *item;
        }
        ADD_FAILURE() << "no item " << id;
        return *app.GetScene().FindObjectOfType<ItemMovement>();
    }
    [[nodiscard]] Vector2 ScreenOf(const ItemMovement& item) const {
        const auto* collider = item.gameObject().GetComponent<engine::BoxCollider>();
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(collider->WorldBox().center));
    }
    // Where to touch so the controller's lifted finger ray meets the floor at `point`.
    [[nodiscard]] Vector2 ScreenForFloorPoint(Vector3 point, CanPlaceOptions surface) const {
        const engine::Camera& camera = *engine::Camera::Main();
        const Vector3 d = camera.transform().Forward();
        const float lift = HasFlag(surface, CanPlaceOptions::Floor) ? 0.3f : 0.6f;
        return Vector2(camera.WorldToScreenPoint(point - Vector3{d.x, -d.z, d.y} * lift));
    }
    void Down(Vector2 at) {
        app.Input().PointerDown(at);
        app.Step(kFrame);
    }
    void Move(Vector2 at) {
        app.Input().PointerMove(at);
        app.Step(kFrame);
    }
    void Up(Vector2 at) {
        app.Input().PointerUp(at);
        app.Step(kFrame);
    }
    [[nodiscard]] bool OnGrid(int id) const {
        return GridManager::instance()->ItemsOnGrid().contains(id);
    }
    // Lets the autoplayer put every item down through the touch path.
    void PlaceAll() {
        for (int frame = 0; frame < 60 * 120 && !scene->LevelCompleted(); ++frame) app.Step(kFrame);
        ASSERT_TRUE(scene->LevelCompleted());
    }

    engine::Application app;
    std::unique_ptr<DecorationScene> scene;
    EventLog log;
};

class LevelsPlayedByTouch : public DecorationSceneTest,
                            public testing::WithParamInterface<std::string> {};

// Every item goes down by press, drag and release on the real camera and colliders; the level
// completes once, after the last item.
TEST_P(LevelsPlayedByTouch, EveryItemPlacedCompletesTheLevelOnce) {
    Load(GetParam(), true);
    PlaceAll();
    const auto items = app.GetScene().FindObjectsOfType<ItemMovement>();
    ASSERT_FALSE(items.empty());
    for (const ItemMovement* item : items) {
        EXPECT_TRUE(item->Placed()) << "item " << item->Id();
        EXPECT_TRUE(OnGrid(item->Id())) << "item " << item->Id();
        EXPECT_GE(log.Count("ItemPlaced " + std::to_string(item->Id())), 1);
    }
    EXPECT_EQ(log.Count("OnLevelCompleted"), 1);
    EXPECT_EQ(log.lines.back(), "OnLevelCompleted");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelsPlayedByTouch,
                         testing::Values("level_01", "level_02", "level_05", "level_08"));

// A tap on an item standing in the room, with no drag frame, finds no cube: the item goes back
// to storage and its cells are free.
TEST_F(DecorationSceneTest, TapOnAPlacedItemSendsItBackToStorage) {
    Load("level_02", true);
    // Let the autoplayer place the first item, then take over.
    for (int frame = 0; frame < 60 * 10 && !Item(0).Placed(); ++frame) app.Step(kFrame);
    ASSERT_TRUE(Item(0).Placed());
    app.GetScene().FindObjectOfType<DecorationAutoplay>()->SetEnabled(false);
    Run(0.6f);
    log.lines.clear();

    const Vector2 at = ScreenOf(Item(0));
    Down(at);
    Up(at);
    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemReturnedToStorage 0"});
    EXPECT_FALSE(Item(0).Placed());
    EXPECT_FALSE(OnGrid(0));
}

// A placed item dropped on cells another item fills goes back to its old place and is placed
// again there.
TEST_F(DecorationSceneTest, PlacedItemDroppedWhereItDoesNotFitReturnsToItsPlace) {
    Load("level_02", true);
    for (int frame = 0; frame < 60 * 20 && !Item(1).Placed(); ++frame) app.Step(kFrame);
    ASSERT_TRUE(Item(0).Placed() && Item(1).Placed());
    app.GetScene().FindObjectOfType<DecorationAutoplay>()->SetEnabled(false);
    Run(0.6f);
    log.lines.clear();

    ItemMovement& lamp = Item(1);
    const Vector3 before = lamp.transform().Position();
    const engine::Vector3Int placedAt = lamp.PlacedGridCubeIndexes();
    const GridManager& grid = *GridManager::instance();
    const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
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
    Run(0.8f);
    EXPECT_EQ(painting.CurrentCanPlaceOptions(), CanPlaceOptions::LeftWall);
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
