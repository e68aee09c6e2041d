#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/Scene/DecorationScene.h"

namespace game::decoration_test {

using engine::Vector2;
using engine::Vector3;

inline constexpr float kFrame = 1.0f / 60.0f;

// The content is read on the first call only and shared by all later tests in the process. The
// check runs on each call, so loading errors show up in every test that uses it.
inline const ContentDatabase& Content() {
    static const ContentLoader::Result loaded = ContentLoader::Load(NOOK_CONTENT_DIR);
    EXPECT_TRUE(loaded.errors.empty());
    return loaded.database;
}

// The shipped content and a wide lounge of these tests' own, so that tests keep their room as
// the list changes: a tv stand authored against the left wall (item 2) and a speaker, which may
// stand on every surface (item 3).
inline const ContentDatabase& WithLounge() {
    static const ContentDatabase content = [] {
        ContentDatabase made = Content();
        const auto item = [&](const char* id, const char* set) {
            return ItemWithSetName{made.items.at(id), set, {}};
        };
        auto set = std::make_shared<const LevelsSetData>(
            std::vector<ItemWithSetName>{
                item("corner_sofa", "Modern"), item("coffee_table", "Wooden"),
                item("tv_stand", "Walnut"), item("speaker", "Black"), item("speaker", "Black"),
                item("arc_lamp", "Chrome"), item("painting_portrait", "Cat")},
            std::vector<engine::Vector3>{{-0.185f, 0.0f, -0.345f},
                                         {-0.875f, 0.0f, -0.345f},
                                         {0.37f, 0.0f, 0.345f},
                                         {-0.16f, 0.0f, 0.345f},
                                         {-0.53f, 0.0f, 0.345f},
                                         {0.875f, 0.0f, -0.345f},
                                         {0.345f, 0.0f, -0.345f}},
            engine::SpriteId{}, engine::TemplateId{});
        auto level = std::make_shared<LevelData>();
        level->SetLevelName("Lounge");
        level->SetRoomData(made.rooms.at("room_wide"));
        level->SetDataSetOne(set);
        made.levelSets.emplace("test_lounge", set);
        made.levels.emplace("test_lounge", level);
        return made;
    }();
    return content;
}

// A floor item of this size that takes the rug's look.
inline std::shared_ptr<const ItemData> FloorItem(const std::string& name, engine::Vector3Int size) {
    return std::make_shared<const ItemData>(
        name, size, CanPlaceOptions::Floor, true, true, std::vector<engine::Vector3Int>{},
        std::vector<engine::Vector3Int>{}, std::vector<ItemsSet>{{"Plain", "rug_plain", ""}});
}

// Adds to `content` a level `id` of these items in a 4 x 3 x 4 room of half cells with a solid
// column the room's height at (i, k); three 2 x 2 tables and three stools fill its floor.
inline void AddColumnLevel(ContentDatabase& content, const std::string& id, int i, int k,
                           const std::vector<std::shared_ptr<const ItemData>>& items) {
    std::vector<InitialObject> column{{true, {{i, 0, k}, {i, 1, k}, {i, 2, k}}}};
    auto room = std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.5f,
                                                 engine::Vector3Int{4, 3, 4}, column);
    std::vector<ItemWithSetName> entries;
    std::vector<Vector3> storage;
    for (std::size_t n = 0; n < items.size(); ++n) {
        entries.push_back({items[n], "Plain", ""});
        storage.push_back({-0.9f + 0.6f * static_cast<float>(n % 4), 0.0f,
                           -0.6f + 0.9f * static_cast<float>(n / 4)});
    }
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(room);
    level->SetDataSetOne(std::make_shared<const LevelsSetData>(entries, storage, "", ""));
    content.levels[id] = level;
}

// Counts the events the controller raises, in order.
struct EventLog {
    std::vector<std::string> lines;
    void OnPlaced(int id) { lines.push_back("ItemPlaced " + std::to_string(id)); }
    void OnReturned(int id, ItemMovement* /*item*/) {
        lines.push_back("ItemReturnedToStorage " + std::to_string(id));
    }
    void OnCompleted() { lines.push_back("OnLevelCompleted"); }
    // Compares whole lines, so counting "ItemPlaced 1" does not include "ItemPlaced 12".
    [[nodiscard]] int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// The debug level scene of the game on a phone-sized screen, driven frame by frame.
class DecorationSceneTest : public testing::Test {
protected:
    void Load(const std::string& levelId, bool autoplay,
              const ContentDatabase& content = Content()) {
        app.SetScreenSize({540, 960});
        scene = DecorationScene::Build(app, content, levelId, NOOK_FONT_DIR, autoplay);
        // A failed assertion here leaves Load only; the calling test carries on unless it checks
        // for the failure.
        ASSERT_NE(scene, nullptr);
        engine::EventBus& events = app.Events();
        // Registered after Build, so events raised while the scene is being built are not in the
        // log.
        events.Register(ItemEvents::ItemPlacedEvent, &log, &EventLog::OnPlaced);
        events.Register(ItemEvents::ItemReturnedToStorage, &log, &EventLog::OnReturned);
        events.Register(LevelEvents::OnLevelCompleted, &log, &EventLog::OnCompleted);
        Run(1.2f);  // the platform slides in
    }
    // The log is the last member and is destroyed first, so its handlers must leave the bus before
    // the scene and the application go down.
    void TearDown() override {
        engine::EventBus& events = app.Events();
        events.Unregister(ItemEvents::ItemPlacedEvent, &log, &EventLog::OnPlaced);
        events.Unregister(ItemEvents::ItemReturnedToStorage, &log, &EventLog::OnReturned);
        events.Unregister(LevelEvents::OnLevelCompleted, &log, &EventLog::OnCompleted);
    }

    void Run(float seconds) {
        // Rounds up to whole frames: 0.04 s takes three steps of 1/60 s.
        for (float t = 0.0f; t < seconds; t += kFrame) app.Step(kFrame);
    }
    [[nodiscard]] ItemMovement& Item(int id) {
        for (ItemMovement* item : app.GetScene().FindObjectsOfType<ItemMovement>()) {
            if (item->Id() == id) return *item;
        }
        // An unknown id fails the test but does not stop it, so another item is returned to keep
        // the reference valid.
        ADD_FAILURE() << "no item " << id;
        return *app.GetScene().FindObjectOfType<ItemMovement>();
    }
    [[nodiscard]] Vector2 ScreenOf(const ItemMovement& item) const {
        const auto* collider = item.gameObject().GetComponent<engine::BoxCollider>();
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(collider->WorldBox().center));
    }
    // Where a press picks `item`: the middle of its collider, or when another item hides that,
    // the first point of its top face that is in sight.
    [[nodiscard]] Vector2 GripOf(const ItemMovement& item) const {
        const engine::Camera& camera = *engine::Camera::Main();
        const engine::OrientedBox box =
            item.gameObject().GetComponent<engine::BoxCollider>()->WorldBox();
        // The centre comes first, so the top face is tried only when the centre is covered.
        std::vector<Vector3> points{box.center};
        // At 0.6 of the half extent the points keep clear of the edges: a half extent of 0.5 gives
        // offsets of 0.3. They follow the box's own axes, so a turned item works too.
        for (const float a : {-0.6f, 0.0f, 0.6f}) {
            for (const float b : {-0.6f, 0.0f, 0.6f}) {
                points.push_back(box.center + box.axes[0] * (box.halfExtents.x * a) +
                                 box.axes[1] * box.halfExtents.y +
                                 box.axes[2] * (box.halfExtents.z * b));
            }
        }
        for (const Vector3& point : points) {
            const Vector2 at(camera.WorldToScreenPoint(point));
            // Casts a ray back through the screen point and accepts the point only if the ray hits
            // this very item.
            const auto hit =
                engine::Physics::Raycast(camera.ScreenPointToRay(at), 1000.0f,
                                         LayersManager::instance()->ObstaclesCheckLayers());
            if (hit && hit->gameObject == &item.gameObject()) return at;
        }
        ADD_FAILURE() << "item " << item.Id() << " is hidden";
        return ScreenOf(item);
    }
    // Where to touch so the controller's lifted finger ray meets the floor at `point`.
    [[nodiscard]] Vector2 ScreenForFloorPoint(Vector3 point, CanPlaceOptions surface) const {
        const engine::Camera& camera = *engine::Camera::Main();
        // The surface must be the one the dragged item is placed on, since the lift is computed
        // from it.
        const Vector3 lift =
            ItemsMovementManager::FingerRayLift(camera.transform().Forward(), surface);
        // Taking the lift off beforehand cancels the one added to the finger ray, so the lifted
        // ray passes through the wanted point.
        return Vector2(camera.WorldToScreenPoint(point - lift));
    }
    // The middle of a cube's face on `side`, where the grid's touch collider for it lies.
    [[nodiscard]] static Vector3 FacePoint(engine::Vector3Int cube, GridSide side) {
        const GridManager& grid = *GridManager::instance();
        const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
        const Vector3 centre = grid.GetGridCube(cube)->transform().Position();
        // With cell size 1 and centre (0.5, 0.5, 0.5) the faces lie at (0.5, 0, 0.5) for the
        // floor, (1, 0.5, 0.5) for the left wall and (0.5, 0.5, 0) for the right wall. The left
        // wall is on the +x side, although the cube behind it has index i - 1.
        switch (side) {
            case GridSide::Floor:
                return centre - Vector3{0.0f, half, 0.0f};
            case GridSide::LeftWall:
                return centre + Vector3{half, 0.0f, 0.0f};
            case GridSide::RightWall:
                return centre - Vector3{0.0f, 0.0f, half};
        }
        return centre;
    }
    // Where to touch so the finger ray for an item on `surface` meets the middle of that face.
    [[nodiscard]] Vector2 ScreenForFace(engine::Vector3Int cube, GridSide side,
                                        CanPlaceOptions surface) const {
        return ScreenForFloorPoint(FacePoint(cube, side), surface);
    }
    [[nodiscard]] ItemsMovementManager& Controller() {
        return *app.GetScene().FindObjectOfType<ItemsMovementManager>();
    }
    [[nodiscard]] static GridCube* Cube(engine::Vector3Int indexes) {
        return GridManager::instance()->GetGridCube(indexes);
    }
    // The input is set before the step so that this frame already handles it. A press, a move and
    // a release therefore take at least three frames.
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
        // Needs a level loaded with autoplay. The cap of 7200 frames, 120 s of game time, keeps a
        // stuck level from hanging the test.
        for (int frame = 0; frame < 60 * 120 && !scene->LevelCompleted(); ++frame) app.Step(kFrame);
        ASSERT_TRUE(scene->LevelCompleted());
    }

    // Declared before the scene so that it is destroyed after it; the scene is built on this
    // application.
    engine::Application app;
    std::unique_ptr<DecorationScene> scene;
    EventLog log;
};

}  // namespace game::decoration_test
