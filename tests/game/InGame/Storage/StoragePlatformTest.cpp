/*
 * Drives a storage platform through level events and checks where its body, its border and the
 * items riding on it end up. Events take effect as they are executed, while slides and glides
 * advance only as world.Run passes time, so the tests stop just before and just after the expected
 * end of a movement. The fixture creates the items before a level is announced; loading then
 * parents them to the body, and from there they follow it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsManager.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Player/ComfortSettings.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using engine::Vector3;
using items_test::ExpectNear;
using items_test::kFrame;

// What the platform announces for each item.
struct AppearProbe {
    // Copied while the event is being handled, so it keeps the position announced at that moment
    // even after the platform has slid on.
    struct Appearance {
        int id;
        Vector3 position;
        engine::Transform* parent;
    };
    std::vector<Appearance> seen;
    void OnItemAppearsOnStorage(int id, Vector3 position, engine::Transform* parent) {
        seen.push_back({id, position, parent});
    }
};

// The scene's platform at floor height, so that items waiting on it are level with the floor.
constexpr Vector3 kHidden{-6.0f, 0.2f, 6.0f};
constexpr Vector3 kShown{-2.5f, 0.2f, 2.5f};
// Offsets from the body, indexed by item id. Slot 0 is at (-5.2, 0.2, 5.1) while the platform is
// hidden and at (-1.7, 0.2, 1.6) once it is shown.
const std::vector<Vector3> kSlots{{0.8f, 0.0f, -0.9f}, {-0.1f, 0.0f, -0.8f}, {0.9f, 0.0f, -0.1f}};

// The member order matters, as initialisers run in declaration order: events needs world, Build()
// needs world, body needs the platform, and border can be found only after Build() has created it.
struct StoragePlatformTest : ::testing::Test {
    items_test::ItemsScene world;
    engine::EventBus& events{world.app.Events()};
    ItemsManager items;
    AppearProbe appear;
    std::shared_ptr<const LevelData> level{MakeLevel()};
    StoragePlatform& platform{Build()};
    engine::Transform& body{*platform.Storage()};
    engine::GameObject& border{*world.scene.Find("Border")};

    StoragePlatformTest() {
        events.Register(ItemEvents::ItemAppearsOnStorageEvent, &appear,
                        &AppearProbe::OnItemAppearsOnStorage);
        items.Initialize(level->DataSetOne(), level->RoomData());
    }
    // The probe is registered by address, so it has to leave the bus before it is destroyed. The
    // bus is still alive here, because members go only after this body has run.
    ~StoragePlatformTest() override {
        items.Unload();
        events.Unregister(ItemEvents::ItemAppearsOnStorageEvent, &appear,
                          &AppearProbe::OnItemAppearsOnStorage);
    }

    static std::shared_ptr<const LevelData> MakeLevel() {
        std::vector<ItemWithSetName> entries;
        for (const char* name : {"chair", "lamp", "plant"}) {
            entries.push_back(
                {items_test::MakeItem(name, {1, 1, 1}, CanPlaceOptions::Floor), "Plain", {}});
        }
        return items_test::MakeLevel(std::move(entries), kSlots);
    }
    // Builds the platform the way a scene would, through a prefab. The storage is authored five
    // units up on purpose: the body has to reach the hidden place by itself, not because it was
    // put there.
    StoragePlatform& Build() {
        const engine::Template prefab = [](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& root = scene.CreateGameObject("StoragePlatform");
            engine::GameObject& storage = scene.CreateGameObject("Storage", &root.transform());
            storage.transform().SetPosition({0.0f, 5.0f, 0.0f});  // wherever it was authored
            engine::GameObject& rim = scene.CreateGameObject("Border", &storage.transform());
            auto& platformComponent = root.AddComponent<StoragePlatform>();
            platformComponent.SetStorage(storage.transform());
            platformComponent.SetBorderColorMeshRenderer(rim.AddComponent<engine::Renderer>());
            platformComponent.SetPositionOnHide(kHidden);
            platformComponent.SetPositionOnShow(kShown);
            return root;
        };
        return *world.scene.Instantiate(prefab).GetComponent<StoragePlatform>();
    }
    void LoadLevel() {
        events.Execute(LevelEvents::OnLevelLoaded, static_cast<const LevelData*>(level.get()),
                       true);
    }
    // Valid only between items.Initialize and items.Unload, and a reference kept across an Unload
    // must not be used again.
    [[nodiscard]] ItemMovement& Item(int id) const {
        return *items.ItemInGame(id)->GetComponent<ItemMovement>();
    }
};

TEST_F(StoragePlatformTest, TheBodyStartsHidden) {
    ExpectNear(body.Position(), kHidden, 1e-6f, "at once, on creation");
}

TEST_F(StoragePlatformTest, ALoadedLevelLaysOutItsItemsAndSlidesInInOneSecond) {
    LoadLevel();
    EXPECT_TRUE(border.ActiveSelf());
    EXPECT_EQ(platform.CurrentLevelData(), level.get());
    ASSERT_EQ(appear.seen.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(appear.seen[id].id, id);
        EXPECT_EQ(appear.seen[id].parent, &body);
        ExpectNear(appear.seen[id].position, kHidden + kSlots[id], 1e-6f, "slot, platform hidden");
        EXPECT_EQ(Item(id).transform().Parent(), &body);
    }

    world.Run(0.5f);
    // The whole way is about 4.95 units. At half time an out-quad ease has covered 1 - 0.5 * 0.5 =
    // 0.75 of it, about 3.71, where a linear slide would have covered just half; about 1.24 units
    // are left for the next check.
    const float travelled = glm::distance(body.Position(), kHidden);
    EXPECT_GT(travelled, 0.5f * glm::distance(kShown, kHidden)) << "out-quad";
    EXPECT_GT(glm::distance(body.Position(), kShown), 0.1f) << "not there after half a second";
    world.Run(0.5f);
    ExpectNear(body.Position(), kShown, 1e-5f, "there after one second");
    for (int id = 0; id < 3; ++id) {
        ExpectNear(Item(id).transform().Position(), kShown + kSlots[id], 1e-5f,
                   "items ride with the platform");
        EXPECT_NEAR(Item(id).transform().LocalScale().x, 0.8f, 1e-6f);
    }
}

// With reduced motion the platform is in and out in the next frame, without sliding, and the
// border still goes only once it is out.
TEST_F(StoragePlatformTest, ReducedMotionPutsThePlatformInAndOutAtOnce) {
    // The settings are shared beyond this fixture, so the test puts the defaults back at its end;
    // otherwise later tests would run without slides.
    ComfortSettings::Current().reduceMotion = true;
    LoadLevel();
    world.Run(kFrame);
    ExpectNear(body.Position(), kShown, 1e-5f, "in at once");
    ExpectNear(Item(0).transform().Position(), kShown + kSlots[0], 1e-5f, "its items with it");
    events.Execute(LevelEvents::OnLevelCompleted);
    world.Run(kFrame);
    ExpectNear(body.Position(), kHidden, 1e-5f, "out at once");
    EXPECT_FALSE(border.ActiveSelf());
    ComfortSettings::Current() = {};
}

TEST_F(StoragePlatformTest, CompletionAndRestartBothSlideOutAndDropTheBorder) {
    for (const char* event :
         {LevelEvents::OnLevelCompleted.name, LevelEvents::OnLevelRestart.name}) {
        SCOPED_TRACE(event);
        LoadLevel();
        world.Run(1.0f);
        events.Execute(event);
        // Stops short of the 0.3 s slide-out, so that the border is seen while the body is still
        // moving; the single frame that follows finishes it.
        world.Run(0.25f);
        EXPECT_TRUE(border.ActiveSelf()) << "shown until the platform is out";
        EXPECT_GT(glm::distance(body.Position(), kHidden), 1e-3f);
        world.Run(kFrame);
        ExpectNear(body.Position(), kHidden, 1e-5f, "out in 0.3 s");
        EXPECT_FALSE(border.ActiveSelf());
        EXPECT_EQ(Item(0).transform().Parent(), &body) << "items stay on the platform";
        // The next pass loads the level again on the same platform, so it gets fresh items that
        // are not yet on the body.
        items.Unload();
        items.Initialize(level->DataSetOne(), level->RoomData());
    }
}

TEST_F(StoragePlatformTest, ASlideOutStillRunningDoesNotHideTheNextLevelsBorder) {
    LoadLevel();
    world.Run(1.0f);
    events.Execute(LevelEvents::OnLevelCompleted);
    // Leaves about 0.2 s of the slide-out pending. If loading did not cancel it, its end would
    // fall within the one-second run below and switch off the new level's border.
    world.Run(0.1f);
    items.Unload();
    events.Execute(LevelEvents::OnLevelUnloaded, static_cast<const LevelData*>(nullptr));
    items.Initialize(level->DataSetOne(), level->RoomData());
    LoadLevel();
    world.Run(1.0f);
    EXPECT_TRUE(border.ActiveSelf());
    ExpectNear(body.Position(), kShown, 1e-5f, "the slide-in wins");
}

// When the window turns, the platform's places move and the body with them at once, whether
// it is hidden, sliding in, shown or sliding out; the items ride along.
TEST_F(StoragePlatformTest, NewPlacesTakeTheBodyAlongAtOnce) {
    const Vector3 besideShown{3.0f, 0.2f, -3.0f};
    const Vector3 besideHidden{9.0f, 0.2f, -9.0f};
    platform.MovePlaces(besideShown, besideHidden);
    ExpectNear(body.Position(), besideHidden, 1e-6f, "hidden, at the new hidden place");

    LoadLevel();
    world.Run(0.5f);
    // The slide is only half a second in, yet the body goes straight to the end place instead of
    // sliding on towards the new one.
    platform.MovePlaces(kShown, kHidden);
    ExpectNear(body.Position(), kShown, 1e-6f, "sliding in: at its end");
    // Longer than the half second that was left of the slide, so a leftover animation would have
    // pulled the body away by now.
    world.Run(0.6f);
    ExpectNear(body.Position(), kShown, 1e-6f, "and no slide left over");
    platform.MovePlaces(besideShown, besideHidden);
    ExpectNear(body.Position(), besideShown, 1e-6f, "shown: at the new shown place");
    ExpectNear(Item(2).transform().Position(), besideShown + kSlots[2], 1e-5f, "items ride along");

    // One on its way home lands on its slot's new place.
    ItemMovement& lamp = Item(1);
    lamp.SelectForMoving();
    lamp.UpdateLayers(false);
    lamp.UpdateTargetOutsideRoom({0.0f, 1.0f, 0.0f});
    world.Run(0.5f);
    events.Execute(ItemEvents::ItemReturnedToStorage, 1, &lamp);
    // A third of the 0.3 s glide home, so the places change while the lamp is still on its way.
    // The half second after the move is more than enough for it to land.
    world.Run(0.1f);
    platform.MovePlaces(kShown, kHidden);
    world.Run(0.5f);
    ExpectNear(lamp.transform().Position(), kShown + kSlots[1], 1e-4f, "home at the new place");

    events.Execute(LevelEvents::OnLevelCompleted);
    world.Run(0.1f);
    // Here the second argument decides: a platform on its way out jumps to the new hidden place,
    // and its border goes at once instead of at the end of the slide.
    platform.MovePlaces(besideShown, besideHidden);
    ExpectNear(body.Position(), besideHidden, 1e-6f, "sliding out: at its end");
    EXPECT_FALSE(border.ActiveSelf()) << "as a finished slide-out leaves it";
}

TEST_F(StoragePlatformTest, AReturnedItemGlidesBackToItsOwnSlot) {
    LoadLevel();
    world.Run(1.0f);
    ItemMovement& lamp = Item(1);
    lamp.SelectForMoving();
    lamp.UpdateLayers(false);
    lamp.UpdateTarget({0.0f, 0.2f, 0.0f});
    world.Run(0.3f);
    // A dragged item is detached from the body. Without this the parent check after the return
    // would prove nothing, since the lamp started out as a child of the body.
    ASSERT_EQ(lamp.transform().Parent(), nullptr);

    events.Execute(ItemEvents::ItemReturnedToStorage, 1, &lamp);
    EXPECT_EQ(lamp.transform().Parent(), &body);
    EXPECT_NEAR(lamp.transform().LocalScale().x, 0.8f, 1e-6f) << "at once";
    // Parent and scale change at once, but the position takes 0.3 s: after 0.25 s the lamp must
    // still be short of its slot, and one frame later it must be there.
    world.Run(0.25f);
    EXPECT_GT(glm::distance(lamp.transform().Position(), kShown + kSlots[1]), 1e-3f);
    world.Run(kFrame);
    ExpectNear(lamp.transform().Position(), kShown + kSlots[1], 1e-5f, "its own slot, in 0.3 s");
    EXPECT_EQ(lamp.gameObject().GetComponentInChildren<engine::Renderer>()->gameObject().Layer(),
              items_test::kSelectedItemsLayer)
        << "the layer of the last drag frame stays";
}

TEST_F(StoragePlatformTest, UnloadForgetsTheLevelAndADisabledPlatformHearsNothing) {
    LoadLevel();
    events.Execute(LevelEvents::OnLevelUnloaded, static_cast<const LevelData*>(nullptr));
    EXPECT_EQ(platform.CurrentLevelData(), nullptr);

    platform.SetEnabled(false);
    for (const char* name :
         {LevelEvents::OnLevelLoaded.name, LevelEvents::OnLevelUnloaded.name,
          LevelEvents::OnLevelCompleted.name, LevelEvents::OnLevelRestart.name}) {
        EXPECT_EQ(events.HandlerCount(name), 0) << name;
    }
    // One handler is left because the fixture's ItemsManager listens to this event too; the
    // platform's own must be gone.
    EXPECT_EQ(events.HandlerCount(ItemEvents::ItemReturnedToStorage), 1) << "the items manager";
}

}  // namespace
}  // namespace game
