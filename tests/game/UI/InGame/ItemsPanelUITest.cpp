/*
 * Runs an items panel with two slots in a small scene and checks which items its slots show, when
 * they fade and what a press on them reports. A press travels from the simulated input through the
 * event system to the slot, which raises an icon-click event with the item id and a floor point; a
 * probe on the event bus records both. The panel does not follow level and item events from the
 * bus, so tests call its methods directly. Slots begin hidden, and Initialize must fill them
 * before a press has any effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/UI/InGame/ItemOnPanelUI.h"
#include "game/UI/InGame/ItemsPanelUI.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kFloorLayer = 11;
// The slots fade over 0.1 s, which is two of these frames, so a test can stop exactly half-way.
constexpr float kFrame = 0.05f;
// The panel's first slot is centred on the 540 x 960 screen.
constexpr Vector2 kFirstSlotOnScreen{270.0f, 480.0f};

// Both lists grow together: ids[i] and points[i] belong to the same press.
struct IconPressProbe {
    std::vector<int> ids;
    std::vector<Vector3> points;
    void OnItemIconClick(int id, Vector3 point) {
        ids.push_back(id);
        points.push_back(point);
    }
};

// A screen canvas with a panel of two slots (the first in the middle of the screen), a camera
// looking straight down at a floor on the floor-touch layer.
struct ItemsPanelUITest : ::testing::Test {
    // The order of these members matters. The scene and event bus are taken from app, and the
    // initializers of floor and panel call functions that use scene, so app and scene must come
    // first.
    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::EventBus& events{app.Events()};
    IconPressProbe presses;
    engine::GameObject& floor{MakeFloor()};
    ItemsPanelUI& panel{Build()};

    ItemsPanelUITest() {
        app.SetScreenSize({540, 960});
        LayersManager::Masks masks;
        // Uses the same layer the floor was put on, so that the floor lookup can find it.
        masks.floorTouchLayer = engine::LayerMask::FromLayers({kFloorLayer});
        LayersManager::instance()->Configure(masks);
        engine::GameObject& camera = scene.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        // The camera sits 10 above the origin and is pitched 90 degrees down, so the middle of the
        // screen looks at x = 0, z = 0.
        camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
        camera.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        events.Register(ItemEvents::ItemIconClickedEvent, &presses,
                        &IconPressProbe::OnItemIconClick);
    }
    // The bus holds a pointer to presses, and app outlives presses because members are destroyed
    // in reverse order. The registration is therefore undone here, while the probe still exists.
    ~ItemsPanelUITest() override {
        events.Unregister(ItemEvents::ItemIconClickedEvent, &presses,
                          &IconPressProbe::OnItemIconClick);
    }

    engine::GameObject& MakeFloor() {
        engine::GameObject& made = scene.CreateGameObject("Floor");
        made.SetLayer(kFloorLayer);
        // The box is 0.1 thick around y = 0, which puts its top face at y = 0.05.
        made.AddComponent<engine::BoxCollider>().SetSize({20.0f, 0.1f, 20.0f});
        return made;
    }
    // Builds canvas, panel and slots inside a template, so the references between them are set by
    // the time Instantiate returns. The panel is then found among the canvas's children.
    ItemsPanelUI& Build() {
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        const engine::Template prefab = [](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& canvas = s.CreateGameObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& root = s.CreateGameObject("ItemsPanel", &canvas.transform());
            // The panel stretches over the whole canvas, so anchoring a slot to the panel's middle
            // also puts it in the middle of the screen.
            engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            std::vector<ItemOnPanelUI*> slots;
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& slot =
                    s.CreateGameObject("Slot" + std::to_string(i), &root.transform());
                engine::RectTransform& rect = engine::RectTransform::Of(slot);
                rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect.SetSizeDelta({200.0f, 200.0f});
                // Slot 0 spans x from -100 to 100 and slot 1 from 200 to 400, measured from the
                // middle. They do not overlap, so a press in the middle can reach slot 0 alone.
                rect.SetAnchoredPosition({300.0f * static_cast<float>(i), 0.0f});
                slot.AddComponent<engine::CanvasGroup>();
                slot.AddComponent<engine::UiImage>();
                engine::GameObject& icon = s.CreateGameObject("Icon", &slot.transform());
                // The icon starts inactive, so finding it active later shows that the panel
                // switched it on.
                icon.SetActive(false);
                engine::GameObject& label = s.CreateGameObject("Name", &slot.transform());
                auto& ui = slot.AddComponent<ItemOnPanelUI>();
                ui.SetItemIcon(&icon.AddComponent<engine::UiImage>());
                ui.SetItemName(&label.AddComponent<engine::Text>());
                slots.push_back(&ui);
            }
            root.AddComponent<ItemsPanelUI>().SetCurrentItems(slots);
            return canvas;
        };
        return *scene.Instantiate(prefab).GetComponentInChildren<ItemsPanelUI>();
    }
    [[nodiscard]] ItemOnPanelUI& Slot(int i) const { return *panel.CurrentItems()[i]; }
    [[nodiscard]] static float Alpha(const ItemOnPanelUI& slot) {
        return slot.gameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. For 0.1 s the quotient is about 2; plain
        // truncation would give 1 if the division came out slightly below 2.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }
    // Press and release each get a frame of their own, so the event system sees the pointer down
    // before it goes up.
    void Press(Vector2 at) {
        app.Input().PointerDown(at);
        app.Step(kFrame);
        app.Input().PointerUp(at);
        app.Step(kFrame);
    }
    // Three items for two slots, so the last one has no place. The chair appears twice with set
    // names whose letter case differs from the sets' own, and its Pine set has no icon, which
    // exercises the fallback to the first set.
    static std::shared_ptr<const LevelData> ThreeItems() {
        const auto chair = std::make_shared<const ItemData>(
            "Chair", engine::Vector3Int{1, 1, 1}, CanPlaceOptions::Floor, true, true,
            std::vector<engine::Vector3Int>{}, std::vector<engine::Vector3Int>{},
            std::vector<ItemsSet>{{"Oak", "chair_oak", "chair_oak_icon"},
                                  {"Pine", "chair_pine", {}}});
        const auto lamp = items_test::MakeItem("Lamp", {1, 2, 1}, CanPlaceOptions::Floor);
        return items_test::MakeLevel({{chair, "OAK", {}}, {chair, "pine", {}}, {lamp, "", {}}},
                                     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    }
};

TEST_F(ItemsPanelUITest, TheSlotsStayHiddenThroughALevel) {
    // The event carries a raw pointer, so this shared pointer must stay alive while the level is
    // in use.
    const auto level = ThreeItems();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Slot(i).Shown()) << i;
        EXPECT_EQ(Alpha(Slot(i)), 0.0f) << "hidden at once on creation";
    }
    events.Execute(LevelEvents::OnLevelLoaded, static_cast<const LevelData*>(level.get()), true);
    events.Execute(ItemEvents::ItemRemovedFromLevel, 0);
    Run(0.5f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Slot(i).Shown()) << "the panel hears no events";
        EXPECT_EQ(Alpha(Slot(i)), 0.0f);
    }
    Press(kFirstSlotOnScreen);
    EXPECT_TRUE(presses.ids.empty()) << "a hidden slot ignores presses";
}

TEST_F(ItemsPanelUITest, InitializeShowsASlotPerItemAndReportsItemsBeyondThem) {
    const auto level = ThreeItems();
    // Capturing starts before Initialize, because the error about the surplus item is logged
    // during that call.
    engine::LogCapture log;
    panel.Initialize(*level);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Items count more then UI"), 1);

    struct Expected {
        const char* icon;
        const char* label;
    };
    // Letter case does not matter; a set without an icon shows the first set's.
    const Expected expected[] = {{"chair_oak_icon", "Chair"}, {"chair_oak_icon", "Chair"}};
    Run(0.1f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ItemOnPanelUI& slot = Slot(i);
        EXPECT_TRUE(slot.Shown());
        EXPECT_EQ(slot.Id(), i);
        EXPECT_NEAR(Alpha(slot), 1.0f, 1e-6f) << "faded in within 0.1 s";
        const engine::Transform& root = slot.transform();
        const auto* icon = root.Find("Icon")->gameObject().GetComponent<engine::UiImage>();
        EXPECT_TRUE(icon->gameObject().ActiveSelf());
        EXPECT_EQ(icon->GetSprite()->name, expected[i].icon);
        const auto* label = root.Find("Name")->gameObject().GetComponent<engine::Text>();
        // The name text is filled in although its object stays inactive.
        EXPECT_FALSE(label->gameObject().ActiveSelf());
        EXPECT_EQ(label->GetText(), expected[i].label);
    }
}

TEST_F(ItemsPanelUITest, APressOnAShownSlotAsksForTheItemAtTheFloorUnderTheFinger) {
    const auto level = ThreeItems();
    // Captures the error that the third item causes; this test makes no check on it.
    engine::LogCapture quiet;
    panel.Initialize(*level);
    Run(0.1f);

    Press(kFirstSlotOnScreen);
    ASSERT_EQ(presses.ids, std::vector<int>{0});
    items_test::ExpectNear(presses.points.back(), {0.0f, 0.05f, 0.0f}, 1e-4f, "top of the floor");

    // Without a floor to hit, the press is still reported, and its point must be exactly the
    // origin.
    floor.SetActive(false);
    Press(kFirstSlotOnScreen);
    ASSERT_EQ(presses.ids, (std::vector<int>{0, 0}));
    items_test::ExpectNear(presses.points.back(), {0.0f, 0.0f, 0.0f}, 0.0f, "no floor: origin");
}

TEST_F(ItemsPanelUITest, ItemsEnteringAndLeavingTheRoomHideAndShowTheirSlots) {
    const auto level = ThreeItems();
    engine::LogCapture quiet;
    panel.Initialize(*level);
    Run(0.1f);

    // Shown turns false at the call itself, while the alpha follows over the next two frames.
    // After one frame of 0.05 s out of 0.1 s it is 0.5.
    panel.OnItemInLevel(1, nullptr);
    EXPECT_FALSE(Slot(1).Shown()) << "at the start of the fade";
    Run(kFrame);
    EXPECT_NEAR(Alpha(Slot(1)), 0.5f, 1e-5f) << "linear";
    Run(kFrame);
    EXPECT_EQ(Alpha(Slot(1)), 0.0f);

    panel.OnItemRemoved(1);
    EXPECT_TRUE(Slot(1).Shown());
    Run(0.1f);
    EXPECT_NEAR(Alpha(Slot(1)), 1.0f, 1e-6f);

    // Valid ids here are 0 and 1. An id past the last slot must be ignored without disturbing the
    // others.
    panel.OnItemInLevel(5, nullptr);  // no such slot
    // Unloading hides both slots, including slot 1, which had just been shown again.
    panel.OnLevelUnloaded(nullptr);
    Run(0.1f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Slot(i).Shown());
        EXPECT_EQ(Alpha(Slot(i)), 0.0f);
    }
}

}  // namespace
}  // namespace game
