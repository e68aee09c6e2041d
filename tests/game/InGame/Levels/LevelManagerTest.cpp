/*
 * Loads and unloads levels through LevelManager and follows what reaches the grid, the storage
 * platform, the progress bar and the event bus. Initialize builds the grid, makes the items and
 * then announces the level; Unload undoes this and reports only when a level was loaded. PickUp
 * and ReleaseOver stand in for the player's hand: they change the grid's filling, send the item
 * events and update the item, which together decide when the level counts as complete. LevelProbe
 * writes each level event into a log, so the tests can compare both the events and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/UI/InGame/LevelProgressBar.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;
using items_test::kFrame;

// What the level's listeners see, and when.
struct LevelProbe {
    // One line per event, in the order of arrival; tests clear it to look only at what comes
    // later.
    std::vector<std::string> log;
    void OnLevelLoaded(const LevelData* level, bool firstSet) {
        // Asked while the event is being handled, so the line records whether the grid stood at
        // that moment and not at the end of the call.
        const bool gridBuilt = GridManager::instance()->CurrentRoomData() != nullptr;
        log.push_back(std::string("loaded ") + (level ? level->LevelName() : "none") +
                      (firstSet ? " first set" : "") + (gridBuilt ? ", grid built" : ", no grid"));
    }
    void OnLevelUnloaded(const LevelData* level) {
        const bool gridBuilt = GridManager::instance()->CurrentRoomData() != nullptr;
        log.push_back(std::string("unloaded ") + (level ? level->LevelName() : "none") +
                      (gridBuilt ? ", grid built" : ", no grid"));
    }
    void OnLevelCompleted() { log.push_back("completed"); }
};

// These builders are handed to Instantiate, which runs them on the scene and gives back the root
// object they return.
engine::GameObject& LevelManagerObject(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Managers");
    root.AddComponent<LevelManager>();
    return root;
}

engine::GameObject& StorageObject(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("StoragePlatform");
    engine::GameObject& body = scene.CreateGameObject("Storage", &root.transform());
    engine::GameObject& rim = scene.CreateGameObject("Border", &body.transform());
    // The platform is given its moving body and the renderer of the rim here, because both sit on
    // child objects and not on the root.
    auto& storage = root.AddComponent<StoragePlatform>();
    storage.SetStorage(body.transform());
    storage.SetBorderColorMeshRenderer(rim.AddComponent<engine::Renderer>());
    return root;
}

engine::GameObject& ProgressBarObject(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("Progress");
    // The slider is added before the progress bar, on the same object.
    root.AddComponent<engine::Slider>();
    root.AddComponent<LevelProgressBar>();
    return root;
}

// The decorate-phase scene: level manager, storage platform, progress bar and grid over a bare
// 4 x 3 x 4 room. The touch controller's moves are made by hand with the grid's own operations.
struct LevelManagerTest : ::testing::Test {
    items_test::ItemsScene world;
    engine::EventBus& events{world.app.Events()};
    LevelProbe probe;
    // The manager, the platform and the bar are brought into the scene after world, whose scene
    // they are made in.
    LevelManager& manager{
        *world.scene.Instantiate(LevelManagerObject).GetComponent<LevelManager>()};
    StoragePlatform& platform{
        *world.scene.Instantiate(StorageObject).GetComponent<StoragePlatform>()};
    engine::Slider& slider{
        *world.scene.Instantiate(ProgressBarObject).GetComponent<engine::Slider>()};

    LevelManagerTest() {
        events.Register(LevelEvents::OnLevelLoaded, &probe, &LevelProbe::OnLevelLoaded);
        events.Register(LevelEvents::OnLevelUnloaded, &probe, &LevelProbe::OnLevelUnloaded);
        events.Register(LevelEvents::OnLevelCompleted, &probe, &LevelProbe::OnLevelCompleted);
    }
    // The destructor body runs before the members are destroyed, so the probe is still alive here.
    // Each call repeats the event, object and method of its registration; a handler left behind
    // would point at a dead probe.
    ~LevelManagerTest() override {
        events.Unregister(LevelEvents::OnLevelLoaded, &probe, &LevelProbe::OnLevelLoaded);
        events.Unregister(LevelEvents::OnLevelUnloaded, &probe, &LevelProbe::OnLevelUnloaded);
        events.Unregister(LevelEvents::OnLevelCompleted, &probe, &LevelProbe::OnLevelCompleted);
    }

    // A sofa (2 x 1 x 1, floor), a painting (1 x 1 x 1, left wall) and a lamp (1 x 2 x 1, floor).
    std::shared_ptr<const LevelData> Furnished() const {
        return items_test::MakeLevel(
            {{items_test::MakeItem("sofa", {2, 1, 1}, CanPlaceOptions::Floor), "Plain", {}},
             {items_test::MakeItem("painting", {1, 1, 1}, CanPlaceOptions::LeftWall), "Plain", {}},
             {items_test::MakeItem("lamp", {1, 2, 1}, CanPlaceOptions::Floor), "Plain", {}}},
            {{0.8f, 0.0f, -0.9f}, {-0.1f, 0.0f, -0.8f}, {0.9f, 0.0f, -0.1f}}, world.room);
    }
    // Ids are positions in the level's item list: 0 is the sofa, 1 the painting and 2 the lamp.
    // The item must exist, as the result is dereferenced unchecked.
    [[nodiscard]] ItemMovement& Item(int id) const {
        return *manager.Items().ItemInGame(id)->GetComponent<ItemMovement>();
    }

    // What the touch controller does for a pick-up.
    ItemMovement& PickUp(int id) {
        // The item's own cells are freed before the grid is shown, so an item that already stands
        // in the room is not in its own way when it is tried elsewhere.
        ItemMovement& item = Item(id);
        item.SelectForMoving();
        GridManager::instance()->RemoveObjectFilling(id);
        GridManager::instance()->ShowGrid(item.CurrentCanPlaceOptions(), item.CurrentGridSize());
        return item;
    }
    // ... and for a release over `cube`: placed when it fits, else back to storage (or to its
    // old place). Returns whether it was placed at `cube`.
    bool ReleaseOver(ItemMovement& item, Vector3Int cube) {
        // Three outcomes: the item fits and is placed at the cube; it does not fit but stood
        // somewhere, so it goes back there; or it never stood and returns to storage. Only the
        // first gives true, even though the second also ends with the item placed.
        GridManager& grid = *GridManager::instance();
        Vector3Int adjusted{0};
        const bool fits =
            grid.ShowItemBoundsOnGrid(item.CurrentCanPlaceOptions(), item.CurrentGridSize(), cube,
                                      item.Holes(), adjusted, cube);
        if (fits) {
            const Vector3 position = grid.GetItemPositionOnGrid(item.CurrentCanPlaceOptions(),
                                                                item.CurrentGridSize(), cube, cube);
            // The cells are filled before the event goes out, so a listener to the placement finds
            // the item on the grid.
            grid.SetObjectFilling(item.Id(), item.CurrentCanPlaceOptions(), item.CurrentGridSize(),
                                  cube, item.Holes(), cube);
            item.Place(position, cube, false);
            events.Execute(ItemEvents::ItemPlacedEvent, item.Id());
        } else if (item.Placed()) {
            const Vector3Int old = item.PlacedGridCubeIndexes();
            const Vector3 position = grid.GetItemPositionOnGrid(item.CurrentCanPlaceOptions(),
                                                                item.CurrentGridSize(), old, old);
            // PickUp freed the old cells, so they must be filled again, or another item could be
            // put into the same place.
            grid.SetObjectFilling(item.Id(), item.CurrentCanPlaceOptions(), item.CurrentGridSize(),
                                  old, item.Holes(), old);
            events.Execute(ItemEvents::ItemPlacedEvent, item.Id());
            item.Place(position, cube, true);
        } else {
            // The event carries the item itself as well as its id, and goes out before the item is
            // marked as not placed.
            events.Execute(ItemEvents::ItemReturnedToStorage, item.Id(), &item);
            item.SetPlaced(false);
        }
        // Hides the grid whichever way the release went, as the counterpart to ShowGrid in PickUp.
        grid.HideGrid(CanPlaceOptions::All);
        return fits;
    }
};

TEST_F(LevelManagerTest, InitializeBuildsTheGridThenTheItemsThenAnnouncesTheLevel) {
    const auto level = Furnished();
    manager.Initialize(level);
    EXPECT_EQ(probe.log, std::vector<std::string>{"loaded Test level first set, grid built"});
    // The manager keeps the very level object it was given, so the pointers are compared.
    EXPECT_EQ(manager.LoadedLevel(), level);
    EXPECT_EQ(manager.GetLevelSetData(), level->DataSetOne());
    EXPECT_EQ(GridManager::instance()->CurrentRoomData(), world.room);
    for (int id = 0; id < 3; ++id) {
        ASSERT_NE(manager.Items().ItemInGame(id), nullptr) << "made before Initialize returned";
        // A new item starts as a child of the platform's storage body, which moves when the
        // platform slides.
        EXPECT_EQ(Item(id).transform().Parent(), platform.Storage());
    }
}

TEST_F(LevelManagerTest, UnloadTakesTheGridDownDestroysTheItemsAndSaysSo) {
    manager.Unload();
    EXPECT_TRUE(probe.log.empty()) << "nothing loaded: nothing happens";

    manager.Initialize(Furnished());
    // The reference is kept from before the unload, so the sofa can still be asked whether it was
    // destroyed.
    engine::Ref<engine::GameObject> sofa = manager.Items().ItemInGame(0);
    probe.log.clear();
    manager.Unload();
    // "none" means the event came with a null level, and the grid was already down when it was
    // sent.
    EXPECT_EQ(probe.log, std::vector<std::string>{"unloaded none, no grid"});
    EXPECT_TRUE(sofa->IsDestroyed());
    EXPECT_EQ(manager.LoadedLevel(), nullptr);
    EXPECT_EQ(manager.GetLevelSetData(), nullptr);
    EXPECT_EQ(platform.CurrentLevelData(), nullptr);

    manager.Unload();
    EXPECT_EQ(probe.log.size(), 1u) << "a second unload does nothing";
}

TEST_F(LevelManagerTest, ALevelSetInTheSceneStartsWithTheComponent) {
    const auto level = Furnished();
    LevelManager& other = *world.scene
                               .Instantiate([&level](engine::Scene& scene) -> engine::GameObject& {
                                   engine::GameObject& root = scene.CreateGameObject("Debug");
                                   auto& component = root.AddComponent<LevelManager>();
                                   component.SetLevelData(level);
                                   component.SetInitializeOnStart(true);
                                   return root;
                               })
                               .GetComponent<LevelManager>();
    // Instantiating alone loads nothing; the level comes with the first frame that runs.
    EXPECT_TRUE(probe.log.empty());
    world.Run(kFrame);
    EXPECT_EQ(probe.log, std::vector<std::string>{"loaded Test level first set, grid built"});
    EXPECT_NE(other.Items().ItemInGame(0), nullptr);
    // This manager loaded the level, not the one in the fixture, so it is also the one that
    // unloads it.
    other.Unload();
}

TEST_F(LevelManagerTest, EveryItemStandingPlacedCompletesTheLevelOnce) {
    manager.Initialize(Furnished());
    world.Run(1.0f);  // the platform slides in
    // Drops the loading entry, so an empty log below means that the level has not been completed.
    probe.log.clear();

    ItemMovement& sofa = PickUp(0);
    ASSERT_TRUE(ReleaseOver(sofa, {1, 0, 0}));
    ItemMovement& painting = PickUp(1);
    // A left-wall item goes to a cube with x = 0, here one row above the floor.
    ASSERT_TRUE(ReleaseOver(painting, {0, 1, 2}));
    world.Run(0.5f);
    // Two of three items are placed; the 0.5 s before this give the bar time to reach its new
    // value.
    EXPECT_NEAR(slider.Value(), 2.0f / 3.0f, 1e-5f);

    // The sofa is taken up again and dropped in mid-air, where it cannot stand: back to its
    // old place, counted once.
    PickUp(0);
    ASSERT_FALSE(ReleaseOver(sofa, {1, 1, 0}));
    EXPECT_EQ(GridManager::instance()->ItemsOnGrid().count(0), 1u) << "its cells are back";
    // The painting is dropped off the room: back to storage, and the bar steps back.
    PickUp(1);
    // The steps are written out because ReleaseOver would put the painting back: it still counts
    // as placed, so the branch for its old place would be taken.
    events.Execute(ItemEvents::ItemReturnedToStorage, 1, &painting);
    painting.SetPlaced(false);
    GridManager::instance()->HideGrid(CanPlaceOptions::All);
    world.Run(0.5f);
    // The painting no longer counts, which leaves the sofa as one of three. The sofa's return to
    // its old place has not raised the count.
    EXPECT_NEAR(slider.Value(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(painting.transform().Parent(), platform.Storage());

    ItemMovement& lamp = PickUp(2);
    // The corner cube has the highest x and z of a 4 x 3 x 4 room, and the lamp's height of 2 fits
    // under the ceiling of 3.
    ASSERT_TRUE(ReleaseOver(lamp, {3, 0, 3}));
    EXPECT_TRUE(probe.log.empty()) << "the painting is not in the room";
    PickUp(1);
    ASSERT_TRUE(ReleaseOver(painting, {0, 1, 2}));
    // The completion arrives within the event for the last placement, before another frame has
    // run, and only once.
    EXPECT_EQ(probe.log, std::vector<std::string>{"completed"});

    world.Run(0.5f);
    EXPECT_NEAR(slider.Value(), 1.0f, 1e-5f);
    engine::Vector3 hidden = platform.PositionOnHide();
    // Half a second after the completion the platform has reached its hidden position.
    items_test::ExpectNear(platform.Storage()->Position(), hidden, 1e-5f, "the platform slid out");
}

TEST_F(LevelManagerTest, LevelAfterLevelKeepsOneRegistrationPerListener) {
    // Three full rounds and a fourth load give a listener that forgets to let go four chances to
    // register. For three listeners that would make 12 handlers in place of 3.
    for (int round = 0; round < 3; ++round) {
        manager.Initialize(Furnished());
        world.Run(kFrame);
        manager.Unload();
        world.Run(kFrame);
    }
    manager.Initialize(Furnished());
    EXPECT_EQ(events.HandlerCount(ItemEvents::ItemReturnedToStorage), 3)
        << "items manager, storage platform and progress bar";
    EXPECT_EQ(events.HandlerCount(ItemEvents::ItemPlacedEvent), 2);
    EXPECT_EQ(events.HandlerCount(ItemEvents::ItemAppearsOnStorageEvent), 1);
}

// The scene hands the level manager its grid; one handed another grid (a fixture's) builds and
// takes down that one and leaves the scene's alone.
TEST_F(LevelManagerTest, AHandedGridIsTheOneBuiltAndTakenDown) {
    // The scene's grid is looked up before a second GridManager exists, so this reference is
    // certain to be the first one.
    const GridManager& scenes = *GridManager::instance();
    auto& handed = world.scene.CreateGameObject("Own grid").AddComponent<GridManager>();
    handed.Configure(GridCubeTemplate(items_test::kGridLayer, items_test::kGeometryLayer),
                     world.room);
    // Must come before Initialize, which builds the grid the manager holds at that time.
    manager.SetGrid(handed);

    manager.Initialize(Furnished());
    EXPECT_EQ(handed.CurrentRoomData(), world.room);
    // The room data alone could be set without cubes, so one cube is looked up as well.
    EXPECT_NE(handed.GetGridCube({0, 0, 0}), nullptr);
    EXPECT_EQ(scenes.CurrentRoomData(), nullptr) << "the scene's grid stays unbuilt";

    manager.Unload();
    EXPECT_EQ(handed.CurrentRoomData(), nullptr);
}

TEST_F(LevelManagerTest, WithoutARoomInTheSceneTheGridIsNotBuilt) {
    world.scene.Destroy(world.roomObject);
    engine::LogCapture log;
    manager.Initialize(Furnished());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no room stands in the scene"));
    // The level is still announced, and the probe sees that no grid stands.
    EXPECT_EQ(probe.log, std::vector<std::string>{"loaded Test level first set, no grid"});
}

}  // namespace
}  // namespace game
