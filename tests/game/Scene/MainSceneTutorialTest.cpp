#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/Scene/RoomFraming.h"
#include "game/Scene/Screens/TutorialScreen.h"
#include "game/Tutorials/TutorialStage.h"
#include "game/UI/InGame/DesignPreviewUI.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Vector2;

Vector2 Centre(engine::Transform& rect) {
    const auto corners = engine::RectTransform::Of(rect.gameObject()).WorldCorners();
    return Vector2((corners[0] + corners[2]) * 0.5f);
}

// Where the hint's hand touches: its fingers, above its middle.
Vector2 Grip(engine::Transform& hand) {
    const auto corners = engine::RectTransform::Of(hand.gameObject()).WorldCorners();
    const float height = corners[1].y - corners[0].y;
    return Centre(hand) + Vector2{0.0f, TutorialLayout{}.handGrip * height};
}

class MainSceneTutorial : public MainSceneTest {
protected:
    void Tap(Vector2 at) {
        app->Input().PointerDown(at);
        Frames(1);
        app->Input().PointerUp(at);
        Frames(1);
    }
    // A finger's stroke in small steps, as the hint's hand shows it.
    void Drag(Vector2 from, Vector2 to) {
        app->Input().PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 16; ++step) {
            app->Input().PointerMove(from + (to - from) * (static_cast<float>(step) / 16.0f));
            Frames(1);
        }
        app->Input().PointerUp(to);
        Frames(1);
    }
    [[nodiscard]] ItemMovement& Item(int id) const {
        for (ItemMovement* item : app->GetScene().FindObjectsOfType<ItemMovement>()) {
            if (item->Id() == id) return *item;
        }
        ADD_FAILURE() << "no item " << id;
        return *app->GetScene().FindObjectOfType<ItemMovement>();
    }
    [[nodiscard]] static Vector2 Screen(const ItemMovement& item) {
        const auto* box = item.gameObject().GetComponent<engine::BoxCollider>();
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(box->WorldBox().center));
    }
    // From the consent to the first level's design list, where the design hint runs.
    void StartChoosing() {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        Tap(Centre(Objects().consentAccept->transform()));
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
        Tap(Centre(Objects().houseTap->transform()));
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        ASSERT_TRUE(RunUntil([&] { return Objects().tutorial[0]->Started(); }));
    }
    // On into the first level's decorating, where the dragging hint runs.
    void StartDecorating() {
        ASSERT_NO_FATAL_FAILURE(StartChoosing());
        Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Objects().tutorial[2]->Started(); }));
    }
    // Drags the first item along the dragging hint's stroke, from where the hand grips at the start
    // (the item) to where it grips at the end, and expects the item to stand there.
    void PlaceTheFirstItemAsTheHandShows() {
        engine::Transform* hand = Objects().tutorial[2]->transform().Find("Hand");
        ASSERT_NE(hand, nullptr);
        Frames(64 * 2);  // the platform slides in
        ASSERT_TRUE(
            RunUntil([&] { return glm::distance(Grip(*hand), Screen(Item(0))) < 4.0f; }, 64 * 4))
            << "the hand starts at " << Grip(*hand).x << ", " << Grip(*hand).y
            << ", the first item is at " << Screen(Item(0)).x << ", " << Screen(Item(0)).y;
        const Vector2 shownStart = Grip(*hand);
        Frames(96);  // the hand's stroke, to its end
        const Vector2 shownEnd = Grip(*hand);
        Drag(shownStart, shownEnd);
        ASSERT_TRUE(Item(0).Placed()) << "dropped at " << shownEnd.x << ", " << shownEnd.y;
    }
};

// The window sizes the hints must point right at: tall, taller, wide and landscape.
class MainSceneTutorialAtSize : public MainSceneTutorial,
                                public testing::WithParamInterface<engine::Vector2Int> {};

// The first item, dragged from where the dragging hint's hand starts to where it ends, stands in
// the room, at every window size. It is not under the turning hint that follows: a tap there
// would send it back. The turn icon marks the floor where the second item, held, turns to the
// other wall.
TEST_P(MainSceneTutorialAtSize, TheTurnHintMarksTheOtherWallsFloorAndNotTheFirstItem) {
    screenSize = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartDecorating());
    ASSERT_NO_FATAL_FAILURE(PlaceTheFirstItemAsTheHandShows());
    ItemMovement& first = Item(0);
    TutorialStage& turnHint = *Objects().tutorial[3];
    ASSERT_TRUE(turnHint.Started());
    Frames(8);

    engine::Transform* icon = turnHint.transform().Find("Rotation");
    ASSERT_NE(icon, nullptr);
    const auto corners = engine::RectTransform::Of(icon->gameObject()).WorldCorners();
    const engine::Camera& camera = *engine::Camera::Main();
    const LayersManager& layers = *LayersManager::instance();
    for (float u = 0.1f; u < 1.0f; u += 0.2f) {
        for (float v = 0.1f; v < 1.0f; v += 0.2f) {
            const Vector2 at(glm::mix(corners[0], corners[2], engine::Vector3(u, v, 0.0f)));
            const auto hit = engine::Physics::Raycast(camera.ScreenPointToRay(at), 1000.0f,
                                                      layers.ObstaclesCheckLayers());
            EXPECT_FALSE(hit && hit->gameObject == &first.gameObject())
                << "the placed item lies under the turn icon at " << at.x << ", " << at.y;
        }
    }
    // Unturned, the second item faces the right wall when it is meant to stand near it, and
    // turns in the other wall's zone.
    ItemMovement& second = Item(1);
    ASSERT_FALSE(second.Flipped());
    const char* turnZone = second.ItemData()->PositionNearRightWall() ? "LeftWall" : "RightWall";
    const auto zone = engine::Physics::Raycast(camera.ScreenPointToRay(Centre(*icon)), 100.0f,
                                               layers.FloorTouchLayer());
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(zone->gameObject->Tag(), turnZone);

    // Held where the hand shows until it turns, the item leaves the hint where it was: the
    // icon still marks that zone, not the half next to the first item.
    engine::Transform* turnHand = turnHint.transform().Find("Hand");
    ASSERT_NE(turnHand, nullptr);
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(Grip(*turnHand), Screen(second)) < 4.0f; }, 64 * 4));
    Frames(6 + 96);  // the symbol shows, the hand strokes to its end
    const Vector2 from = Screen(second);
    const Vector2 to = Grip(*turnHand);
    app->Input().PointerDown(from);
    Frames(1);
    for (int step = 1; step <= 16; ++step) {
        app->Input().PointerMove(from + (to - from) * (static_cast<float>(step) / 16.0f));
        Frames(1);
    }
    ASSERT_TRUE(RunUntil([&] { return second.Flipped(); }, 64 * 2))
        << "held at " << to.x << ", " << to.y;
    Frames(8);
    const auto held = engine::Physics::Raycast(camera.ScreenPointToRay(Centre(*icon)), 100.0f,
                                               layers.FloorTouchLayer());
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->gameObject->Tag(), turnZone);
    app->Input().PointerUp(to);
    Frames(1);
}

// The design hint rings a design the player may take, whatever the list shows in the middle of
// the window; a tap there picks it, and the room hint that follows rings the room's middle.
TEST_P(MainSceneTutorialAtSize, TheTapHintsRingAFreeDesignAndThenTheRoom) {
    screenSize = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartChoosing());
    Frames(30);  // the list has come up
    engine::Transform* ring = Objects().tutorial[0]->transform().Find("Highlight");
    ASSERT_NE(ring, nullptr);
    const Vector2 at = Centre(*ring);
    DesignPreviewUI* ringed = nullptr;
    for (DesignPreviewUI* card : app->GetScene().FindObjectsOfType<DesignPreviewUI>()) {
        const auto corners = engine::RectTransform::Of(card->gameObject()).WorldCorners();
        if (at.x > corners[0].x && at.x < corners[2].x && at.y > corners[0].y &&
            at.y < corners[2].y) {
            ringed = card;
        }
    }
    ASSERT_NE(ringed, nullptr) << "no design under the ring at " << at.x << ", " << at.y;
    EXPECT_FALSE(ringed->Locked());
    EXPECT_FALSE(ringed->Selected()) << "the chosen design needs no tap";
    Tap(at);
    EXPECT_TRUE(ringed->Selected());
    ASSERT_TRUE(Objects().tutorial[1]->Started());

    Frames(4);
    engine::Transform* roomRing = Objects().tutorial[1]->transform().Find("Highlight");
    ASSERT_NE(roomRing, nullptr);
    const engine::GameObject* room = app->GetScene().FindWithTag("Room");
    ASSERT_NE(room, nullptr);
    const RoomFraming framing = RoomFraming::Of(
        *Shipped().database.levels.at("level_01")->RoomData(), room->transform().Position());
    Vector2 low{1e9f};
    Vector2 high{-1e9f};
    for (const engine::Vector3& corner : framing.Outline(RoomFraming::Storage::None)) {
        const Vector2 on(engine::Camera::Main()->WorldToScreenPoint(corner));
        low = glm::min(low, on);
        high = glm::max(high, on);
    }
    // Within the middle half of the room as it shows.
    const Vector2 ringAt = Centre(*roomRing);
    const Vector2 quarter = (high - low) * 0.25f;
    EXPECT_TRUE(glm::all(glm::greaterThan(ringAt, low + quarter)) &&
                glm::all(glm::lessThan(ringAt, high - quarter)))
        << "the room ring at " << ringAt.x << ", " << ringAt.y << ", the room from " << low.x
        << ", " << low.y << " to " << high.x << ", " << high.y;
}

// A window turned from tall to wide while the hand strokes: the room is framed anew, and the
// hand's stroke follows it.
TEST_F(MainSceneTutorial, TheDragHintFollowsTheRoomWhenTheWindowChanges) {
    ASSERT_NO_FATAL_FAILURE(StartDecorating());
    Frames(40);
    app->SetScreenSize({1280, 720});
    // A window lays its canvases out for the new size as it draws the next frame.
    for (engine::Canvas* canvas : app->GetScene().FindObjectsOfType<engine::Canvas>()) {
        canvas->Rebuild();
    }
    ASSERT_NO_FATAL_FAILURE(PlaceTheFirstItemAsTheHandShows());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MainSceneTutorialAtSize,
                         testing::Values(engine::Vector2Int{540, 960}, engine::Vector2Int{360, 800},
                                         engine::Vector2Int{1280, 720},
                                         engine::Vector2Int{900, 600}),
                         [](const testing::TestParamInfo<engine::Vector2Int>& size) {
                             return std::to_string(size.param.x) + "x" +
                                    std::to_string(size.param.y);
                         });

}  // namespace
}  // namespace game
