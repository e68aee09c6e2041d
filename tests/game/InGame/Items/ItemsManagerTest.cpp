/*
 * Plays the panel, the storage and the dragging code towards the items manager by raising their
 * events on the bus, then checks its objects, its list of placed ids and the completion event. An
 * item's id is its index in the level's item list. Load must come first, since the manager handles
 * events between Initialize and Unload; a probe registered on the same bus counts completions.
 * Most tests use plain boxes, and the last one goes through the shipped content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsManager.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using engine::Vector3;
using items_test::ExpectNear;
using items_test::MakeItem;

// Counts completions as the decorate phase hears them.
struct CompletionProbe {
    int completions{0};
    void OnLevelCompleted() { ++completions; }
};

// Records the items announced as entering the room straight from the panel.
struct InLevelProbe {
    // The two lists grow together: entry i of one belongs to entry i of the other.
    std::vector<int> ids;
    std::vector<ItemMovement*> items;
    void OnItemInLevel(int id, ItemMovement* item) {
        ids.push_back(id);
        items.push_back(item);
    }
};

struct ItemsManagerTest : ::testing::Test {
    items_test::ItemsScene world;
    // Member order matters here. This reference and storage need world to exist already, and since
    // destruction runs in reverse, the manager goes away while the bus is still there.
    engine::EventBus& events{world.app.Events()};
    CompletionProbe probe;
    ItemsManager manager;
    engine::GameObject& storage{world.scene.CreateGameObject("Storage")};

    ItemsManagerTest() {
        events.Register(LevelEvents::OnLevelCompleted, &probe, &CompletionProbe::OnLevelCompleted);
        storage.transform().SetPosition({-6.0f, 0.0f, 6.0f});
    }
    // The bus holds a pointer to probe, so the handler is taken off before the members are
    // destroyed.
    ~ItemsManagerTest() override {
        events.Unregister(LevelEvents::OnLevelCompleted, &probe,
                          &CompletionProbe::OnLevelCompleted);
    }

    // A level of `count` one-cell floor items.
    static std::shared_ptr<const LevelData> Boxes(int count) {
        std::vector<ItemWithSetName> items;
        std::vector<Vector3> slots;
        for (int i = 0; i < count; ++i) {
            items.push_back({MakeItem("box" + std::to_string(i), {1, 1, 1}, CanPlaceOptions::Floor),
                             "Plain",
                             {}});
            // One slot for each item, at the same index and one 0.5 cell apart.
            slots.push_back({0.5f * static_cast<float>(i), 0.0f, 0.0f});
        }
        return items_test::MakeLevel(std::move(items), std::move(slots));
    }
    // The manager gets the parts of the level, not the level itself. Callers hold the level in a
    // local shared_ptr for as long as it is loaded.
    void Load(const LevelData& level) { manager.Initialize(level.DataSetOne(), level.RoomData()); }
    void Place(int id) { events.Execute(ItemEvents::ItemPlacedEvent, id); }
    void Return(int id) {
        // The cast gives the argument the pointer type of the event's signature, as a bare nullptr
        // has a type of its own. The null shows that the id is enough for the placed list.
        events.Execute(ItemEvents::ItemReturnedToStorage, id, static_cast<ItemMovement*>(nullptr));
    }
    void Appear(int id, Vector3 position) {
        events.Execute(ItemEvents::ItemAppearsOnStorageEvent, id, position, &storage.transform());
    }
};

TEST_F(ItemsManagerTest, OneObjectPerItemWithItsVariantUnderThePlatform) {
    struct Entry {
        const char* askedFor;
        const char* expectedTemplate;
    };
    // The item has sets "Oak", "Walnut" and "Pine".
    const Entry entries[] = {
        {"Walnut", "chest_Walnut"},
        {"PINE", "chest_Pine"},  // letter case does not matter
        {"Maple", "chest_Oak"},  // no such set: the first one
        {"", "chest_Oak"},
    };
    // One shared ItemData is used under four ids. The manager must tell the objects apart by id
    // and not by data.
    const auto chest =
        MakeItem("chest", {2, 1, 1}, CanPlaceOptions::Floor, {"Oak", "Walnut", "Pine"});
    std::vector<ItemWithSetName> items;
    std::vector<Vector3> slots;
    for (const Entry& entry : entries) {
        items.push_back({chest, entry.askedFor, {}});
        slots.push_back({0.0f, 0.0f, 0.0f});
    }
    const auto level = items_test::MakeLevel(std::move(items), std::move(slots));
    Load(*level);

    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(entries[id].askedFor);
        // Slots 0.1 apart, so that an object put at another id's slot fails the position check.
        const Vector3 at{-6.0f + 0.1f * static_cast<float>(id), 0.0f, 6.0f};
        Appear(id, at);
        engine::GameObject* object = manager.ItemInGame(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Name(), entries[id].expectedTemplate);
        EXPECT_EQ(object->transform().Parent(), &storage.transform());
        ExpectNear(object->transform().Position(), at, 1e-6f, "at its slot");
        // The scale of an item waiting on storage, which shows that ShowOnStorage was applied on
        // creation.
        EXPECT_NEAR(object->transform().LocalScale().x, 0.8f, 1e-6f);
        auto* item = object->GetComponent<ItemMovement>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Id(), id);
        EXPECT_EQ(item->ItemData(), chest);
        ExpectNear(item->Size(), {1.0f, 0.5f, 0.5f}, 1e-6f, "the room's cell size");
    }
    EXPECT_EQ(storage.transform().ChildCount(), 4);
}

TEST_F(ItemsManagerTest, LevelCompletesWhenEveryIdStandsPlacedAtOnce) {
    const auto level = Boxes(3);
    Load(*level);

    Place(0);
    Place(0);  // back at its old place: counted once
    Place(1);
    // The repeated id 0 appears once. A plain counter would have reached 3 here and completed the
    // level too early.
    EXPECT_EQ(manager.PlacedItems(), (std::vector<int>{0, 1}));
    EXPECT_EQ(probe.completions, 0);

    Return(1);
    EXPECT_EQ(manager.PlacedItems(), std::vector<int>{0});
    // Returning an unknown id has to leave the list as it is.
    Return(2);  // never placed: nothing to take back
    EXPECT_EQ(manager.PlacedItems(), std::vector<int>{0});

    Place(2);
    EXPECT_EQ(probe.completions, 0) << "item 1 went back to storage";
    Place(1);
    EXPECT_EQ(probe.completions, 1);
    // Ids are kept in order of placing. Item 1 lost its position when it was returned, so it now
    // stands last.
    EXPECT_EQ(manager.PlacedItems(), (std::vector<int>{0, 2, 1}));
}

// The second Place does not change the list, yet completion is raised again. Listeners have to
// cope with hearing it more than once.
TEST_F(ItemsManagerTest, EveryPlacementOfAFullLevelRaisesCompletionAgain) {
    const auto level = Boxes(1);
    Load(*level);
    Place(0);
    Place(0);
    EXPECT_EQ(probe.completions, 2) << "the test runs on every placement";
}

// Zero of zero placed would count as complete, but the check runs on a placement and none ever
// comes.
TEST_F(ItemsManagerTest, ALevelWithoutItemsNeverCompletes) {
    const auto level = Boxes(0);
    Load(*level);
    world.Run(1.0f);
    EXPECT_EQ(probe.completions, 0);
}

TEST_F(ItemsManagerTest, RemovedItemsAreForgotten) {
    const auto level = Boxes(2);
    Load(*level);
    Appear(0, {-6.0f, 0.0f, 6.0f});
    Place(0);
    // Clears both records for the id: the object lookup and the placed list.
    events.Execute(ItemEvents::ItemRemovedFromLevel, 0);
    EXPECT_EQ(manager.ItemInGame(0), nullptr);
    EXPECT_TRUE(manager.PlacedItems().empty());
}

TEST_F(ItemsManagerTest, UnloadDestroysTheItemsAndStopsListening) {
    const auto first = Boxes(2);
    Load(*first);
    Appear(0, {-6.0f, 0.0f, 6.0f});
    Appear(1, {-5.5f, 0.0f, 6.0f});
    Place(0);
    // Held as a Ref because the object is looked at after its destruction. It is marked destroyed
    // at once but can still be reached until the next frame has run, when the Ref turns false.
    engine::Ref<engine::GameObject> item0 = manager.ItemInGame(0);

    manager.Unload();
    EXPECT_TRUE(item0->IsDestroyed());
    EXPECT_EQ(manager.ItemInGame(0), nullptr);
    EXPECT_TRUE(manager.PlacedItems().empty());
    for (const char* name :
         {ItemEvents::ItemAppearsOnStorageEvent.name, ItemEvents::ItemPlacedEvent.name,
          ItemEvents::ItemReturnedToStorage.name, ItemEvents::ItemIconClickedEvent.name,
          ItemEvents::ItemRemovedFromLevel.name, ItemEvents::ItemInLevel.name}) {
        // Nothing else in this test registers for these events, so a remaining handler could only
        // be the manager's.
        EXPECT_EQ(events.HandlerCount(name), 0) << name;
    }
    Place(1);
    EXPECT_TRUE(manager.PlacedItems().empty()) << "not listening between levels";
    world.Run(items_test::kFrame);
    EXPECT_FALSE(item0);

    // The next level starts with an empty record and one registration per handler.
    const auto second = Boxes(1);
    Load(*second);
    // A handler left from the first level would make this 2, and one placement would then be
    // handled twice.
    EXPECT_EQ(events.HandlerCount(ItemEvents::ItemPlacedEvent), 1);
    Place(0);
    EXPECT_EQ(probe.completions, 1);
}

TEST_F(ItemsManagerTest, AnIconPressBringsTheItemStraightIntoTheRoom) {
    InLevelProbe inLevel;
    // A second listener beside the manager's own: the manager raises ItemInLevel and also records
    // the object by hearing it.
    events.Register(ItemEvents::ItemInLevel, &inLevel, &InLevelProbe::OnItemInLevel);
    const auto level = Boxes(2);
    Load(*level);

    events.Execute(ItemEvents::ItemIconClickedEvent, 1, Vector3{-0.5f, 0.2f, 0.5f});
    ASSERT_EQ(inLevel.ids, std::vector<int>{1});
    ItemMovement* item = inLevel.items.front();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Id(), 1);
    // No parent, in contrast to an item that appears on storage, so the storage platform cannot
    // carry it along.
    EXPECT_EQ(item->transform().Parent(), nullptr);
    ExpectNear(item->transform().Position(), {-0.5f, 0.2f, 0.5f}, 1e-6f, "at the floor point");
    EXPECT_NEAR(item->transform().LocalScale().x, 0.2f, 1e-6f) << "growing in";
    EXPECT_EQ(manager.ItemInGame(1), &item->gameObject()) << "recorded through ItemInLevel";
    // The probe is a local and dies before the bus does, so it must not stay registered.
    events.Unregister(ItemEvents::ItemInLevel, &inLevel, &InLevelProbe::OnItemInLevel);
}

TEST_F(ItemsManagerTest, ASecondObjectForAnIdReplacesTheFirst) {
    const auto level = Boxes(1);
    Load(*level);
    // Has to exist before the events run in order to catch the warning counted at the end.
    engine::LogCapture log;
    Appear(0, {-6.0f, 0.0f, 6.0f});
    engine::Ref<engine::GameObject> first = manager.ItemInGame(0);
    events.Execute(ItemEvents::ItemIconClickedEvent, 0, Vector3{0.0f, 0.2f, 0.0f});
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_NE(manager.ItemInGame(0), nullptr);
    // Tells the two objects apart: the first was a child of storage, the one from the icon press
    // has no parent.
    EXPECT_EQ(manager.ItemInGame(0)->transform().Parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "item 0 was made twice"), 1);
}

TEST_F(ItemsManagerTest, ShippedItemsWearTheirLooks) {
    const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    ASSERT_FALSE(content.database.levelList->Levels().empty());
    auto looks = std::make_shared<LookLibrary>(content.database);
    // Given before Load, so that the objects of every level are built with their looks.
    manager.SetLookLibrary(looks);
    for (const auto& level : content.database.levelList->Levels()) {
        SCOPED_TRACE(level->LevelName());
        Load(*level);
        // Taken from each level's room, because both the mesh and the picking box below are scaled
        // by it.
        const float cellSize = level->RoomData()->CellSize();
        const auto& entries = level->DataSetOne()->Items();
        for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
            const ItemWithSetName& entry = entries[static_cast<std::size_t>(id)];
            // The entry's set must exist in the item, since the result is dereferenced. The name
            // is then used both for the object and for the mesh lookup.
            const std::string prefab = entry.ItemData->FindSet(entry.SetName)->ItemPrefab;
            SCOPED_TRACE(prefab);
            Appear(id, {-6.0f, 0.0f, 6.0f});
            engine::GameObject* object = manager.ItemInGame(id);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->Name(), prefab);
            const engine::Transform* look = object->transform().Find("Look");
            ASSERT_NE(look, nullptr);
            // Compares the mesh itself and not its contents, so the library has to return the same
            // mesh for the same name and cell size.
            EXPECT_EQ(look->gameObject().GetComponent<engine::Renderer>()->GetMesh(),
                      looks->FurnitureMesh(prefab, cellSize));
            EXPECT_EQ(look->gameObject().Layer(), items_test::kItemsLayer);
            const auto* picking = object->GetComponent<engine::BoxCollider>();
            ASSERT_NE(picking, nullptr);
            ExpectNear(picking->Size(), engine::Vector3(entry.ItemData->GridSize()) * cellSize,
                       1e-6f, "the picking box is the footprint");
        }
        // Ids start at 0 again in the next level, so this level's objects have to be gone before
        // it loads.
        manager.Unload();
    }
}

}  // namespace
}  // namespace game
