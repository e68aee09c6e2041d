/*
 * Checks how an ItemMovement moves, turns, scales and changes state, driven through a small test
 * world whose clock advances only when a test calls Run. The fixture builds a room grid, then
 * makes items from templates and hands them their data through Initialze. The tests call one
 * action, read the state that changes at once, and then step the clock to sample the tween
 * part-way and at its end. The world also records sounds and vibration requests. Reduced motion is
 * a global setting, so the tests that switch it on put the defaults back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TweenShortcuts.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemTemplates.h"
#include "game/Player/ComfortSettings.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;
using items_test::ExpectNear;
using items_test::kFrame;

// `world` must stay declared before `level`: members are initialised in declaration order, and the
// level is made from `world.room`.
struct ItemMovementTest : ::testing::Test {
    items_test::ItemsScene world;
    std::shared_ptr<const LevelData> level{items_test::MakeLevel({}, {}, world.room)};

    // The grid exists before a test body runs, so items are made and moved in a room that is
    // already set up.
    ItemMovementTest() { world.BuildGrid(*level); }

    // An item made from its template the way the items manager makes it, at `position`.
    ItemMovement& Make(const std::shared_ptr<const ItemData>& data, Vector3 position, int id = 0) {
        // The same 0.5 cell goes into the template and into Initialze below, so that look and
        // logical size agree. The template takes the first items set, so the data needs at least
        // one.
        const engine::Template prefab =
            ItemTemplates::Build(data->ItemsSets().front(), data->GridSize(), 0.5f, nullptr);
        auto& item = *world.scene.Instantiate(prefab).GetComponent<ItemMovement>();
        // Initialze must run before the item is used: id, position, size and surface are checked
        // against what is passed here.
        item.Initialze(id, position, 0.5f, data);
        return item;
    }
    // std::remainder takes off the nearest multiple of 360, so 270 becomes -90 while 90 stays 90.
    // Without it a turn to -90 would read as 270.
    [[nodiscard]] static float Yaw(const ItemMovement& item) {
        // Euler angles come back in 0..360; fold them into -180..180.
        return std::remainder(item.transform().EulerAngles().y, 360.0f);
    }
    // Reads the layer of the object that carries the renderer, which can differ from the root's
    // layer, where picking happens.
    [[nodiscard]] static int LookLayer(const ItemMovement& item) {
        return item.gameObject().GetComponentInChildren<engine::Renderer>()->gameObject().Layer();
    }
    // The x axis stands for the whole scale; the scale numbers in these tests are x values.
    [[nodiscard]] static float Scale(const ItemMovement& item) {
        return item.transform().LocalScale().x;
    }
};

// A point well inside the 4 x 3 x 4 room, whose corner is at (1, 0.2, -1).
constexpr Vector3 kInside{0.0f, 0.5f, 0.0f};

TEST_F(ItemMovementTest, InitialzeTakesTheGivenDataUnlessTheTemplateHasItsOwn) {
    const auto given = items_test::MakeItem("given", {2, 1, 1}, CanPlaceOptions::Floor);
    const auto own = items_test::MakeItem("own", {1, 2, 3}, CanPlaceOptions::RightWall);

    // An id other than Make's default 0 shows that the id is really passed through.
    ItemMovement& plain = Make(given, kInside, 4);
    EXPECT_EQ(plain.ItemData(), given);
    EXPECT_EQ(plain.Id(), 4);
    EXPECT_EQ(plain.CurrentGridSize(), Vector3Int(2, 1, 1));
    EXPECT_EQ(plain.CurrentCanPlaceOptions(), CanPlaceOptions::Floor);
    // Grid size times the cell: (2, 1, 1) * 0.5 = (1.0, 0.5, 0.5).
    ExpectNear(plain.Size(), {1.0f, 0.5f, 0.5f}, 1e-6f, "size in world units");
    // No frame has run yet, so a glide to the start position would fail here.
    ExpectNear(plain.transform().Position(), kInside, 1e-6f, "placed at once, no glide");
    EXPECT_FALSE(plain.Placed());

    // A template is a callable that builds into the scene and returns its root. Here it sets the
    // data while instantiating, before Initialze runs, which is what makes the component's own
    // data win over the argument.
    const engine::Template withOwnData = [&own](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("authored");
        root.AddComponent<ItemMovement>().SetItemData(own);
        return root;
    };
    auto& authored = *world.scene.Instantiate(withOwnData).GetComponent<ItemMovement>();
    authored.Initialze(1, kInside, 0.5f, given);
    EXPECT_EQ(authored.ItemData(), own);
    EXPECT_EQ(authored.CurrentGridSize(), Vector3Int(1, 2, 3));
    EXPECT_EQ(authored.CurrentCanPlaceOptions(), CanPlaceOptions::RightWall);
    // (1, 2, 3) * 0.5, so the size comes from the data that won and not from the (2, 1, 1)
    // argument.
    ExpectNear(authored.Size(), {0.5f, 1.0f, 1.5f}, 1e-6f, "size from the template's data");
}

TEST_F(ItemMovementTest, FlipSwapsFootprintTurnsAndReplacesTheSurface) {
    struct Case {
        const char* name;
        CanPlaceOptions authored;
        bool rotateDirectionForward;
        CanPlaceOptions afterFirst;
        CanPlaceOptions afterSecond;
        // The yaw after the first flip: -90 when the data rotates forward, 90 when it does not.
        // The second flip returns to 0 in both cases.
        float flippedYaw;
    };
    const CanPlaceOptions floor = CanPlaceOptions::Floor;
    const CanPlaceOptions left = CanPlaceOptions::LeftWall;
    const CanPlaceOptions right = CanPlaceOptions::RightWall;
    // A flip swaps one wall for the other and drops the floor if a wall was allowed too. So floor
    // and left wall goes to right, then to left alone: two flips restore the angle and the
    // footprint, but not the authored set of surfaces. Only an item with no wall keeps the floor.
    const Case cases[] = {
        {"floor only keeps the floor", floor, true, floor, floor, -90.0f},
        {"floor only, turning the other way", floor, false, floor, floor, 90.0f},
        {"left wall", left, true, right, left, -90.0f},
        {"right wall", right, false, left, right, 90.0f},
        {"all becomes a single wall", CanPlaceOptions::All, true, right, left, -90.0f},
        {"floor and left wall", floor | left, true, right, left, -90.0f},
        {"floor and right wall", floor | right, true, left, right, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unequal x and z make the swap visible: (3, 1, 1) becomes (1, 1, 3), while a square
        // footprint would look the same either way.
        const auto data = items_test::MakeItem("flip", {3, 1, 1}, c.authored, {"Plain"},
                                               c.rotateDirectionForward);
        ItemMovement& item = Make(data, kInside);

        // Surface, footprint and size change inside the call, before a frame runs; only the
        // visible turn takes time. Placement logic can therefore rely on the new footprint while
        // the item is still turning.
        item.FlipItem();
        EXPECT_TRUE(item.Flipped());
        EXPECT_EQ(item.CurrentCanPlaceOptions(), c.afterFirst);
        EXPECT_EQ(item.CurrentGridSize(), Vector3Int(1, 1, 3));
        ExpectNear(item.Size(), {0.5f, 0.5f, 1.5f}, 1e-6f, "size follows the footprint");
        // Out-quad is 1 - (1 - t)^2, so at t = 0.5 it has covered 0.75: a turn to -90 stands at
        // -67.5 here.
        world.Run(0.15f);
        EXPECT_NEAR(Yaw(item), 0.75f * c.flippedYaw, 1e-2f) << "half the time: out-quad's 3/4";
        world.Run(0.15f);
        EXPECT_NEAR(Yaw(item), c.flippedYaw, 1e-3f);

        item.FlipItem();
        EXPECT_FALSE(item.Flipped());
        EXPECT_EQ(item.CurrentCanPlaceOptions(), c.afterSecond);
        EXPECT_EQ(item.CurrentGridSize(), Vector3Int(3, 1, 1));
        world.Run(0.3f);
        EXPECT_NEAR(Yaw(item), 0.0f, 1e-3f);
        world.scene.Destroy(item.gameObject());
    }
}

TEST_F(ItemMovementTest, HolesFollowTheOrientation) {
    // The two hole lists differ, so the checks can tell which one is in use. Holes() switches to
    // the authored flipped list and is not expected to match a rotation of the first.
    const auto data = std::make_shared<const ItemData>(
        "corner", Vector3Int{2, 1, 2}, CanPlaceOptions::Floor, true, true,
        std::vector<Vector3Int>{{0, 0, 0}}, std::vector<Vector3Int>{{0, 0, -1}},
        std::vector<ItemsSet>{{"Plain", "corner_plain", {}}});
    ItemMovement& item = Make(data, kInside);
    EXPECT_EQ(item.Holes(), data->Holes());
    item.FlipItem();
    EXPECT_EQ(item.Holes(), data->FlippedHoles());
}

TEST_F(ItemMovementTest, GlideTakesThreeTenthsAndRestartsFromWhereTheItemIs) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, {0.0f, 0.2f, 0.0f});

    item.UpdateTarget({-0.6f, 0.2f, 0.0f});
    world.Run(0.15f);
    const float halfWay = item.transform().Position().x;
    // Three quarters of the way to -0.6 is -0.45, which lies between the two bounds; a linear
    // glide would be at -0.3.
    EXPECT_LT(halfWay, -0.3f) << "out-quad: more than half the way at half the time";
    EXPECT_GT(halfWay, -0.6f);

    // A new target part-way: a full 0.3 s from the current position.
    item.UpdateTarget({-0.6f, 0.2f, 0.6f});
    // At 0.25 s of 0.3 s the ease has covered 1 - (1/6)^2, about 0.972, so z is near 0.583. Had
    // the new glide kept the old one's clock, it would have ended after 0.15 s.
    world.Run(0.25f);
    EXPECT_LT(item.transform().Position().z, 0.6f - 1e-3f) << "not there before 0.3 s";
    world.Run(kFrame);
    ExpectNear(item.transform().Position(), {-0.6f, 0.2f, 0.6f}, 1e-5f, "there after 0.3 s");

    // Within a thousandth of the last target: nothing restarts, the item stays put.
    item.transform().SetPosition({-0.5f, 0.2f, 0.5f});
    // The target differs from the last one by 0.0005, below the threshold. The item was moved off
    // that target by hand first, so that a restarted glide would show as movement.
    item.UpdateTarget({-0.6f, 0.2f, 0.6005f});
    world.Run(0.3f);
    ExpectNear(item.transform().Position(), {-0.5f, 0.2f, 0.5f}, 1e-6f, "no new glide");
}

TEST_F(ItemMovementTest, TargetsAreHeldOffTheWallsAndTheFloorButNotTheFront) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expected;
    };
    // Corner (1, 0.2, -1), a 2 x 1 x 1 item: half size (0.5, 0.25, 0.25).
    const Case cases[] = {
        {"inside", {0.0f, 0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}},
        {"through the left wall", {3.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {"through the right wall", {0.0f, 0.5f, -3.0f}, {0.0f, 0.5f, -0.75f}},
        {"under the floor", {0.0f, -1.0f, 0.0f}, {0.0f, 0.2f, 0.0f}},
        {"beyond the front and the top", {-5.0f, 9.0f, 5.0f}, {-5.0f, 9.0f, 5.0f}},
    };
    const auto data = items_test::MakeItem("sofa", {2, 1, 1}, CanPlaceOptions::Floor);
    for (const Case& c : cases) {
        // A new item for each case makes the glide start from kInside, not from where the case
        // before ended.
        ItemMovement& item = Make(data, kInside);
        item.UpdateTarget(c.target);
        world.Run(0.3f);
        ExpectNear(item.transform().Position(), c.expected, 1e-5f, c.name);
        world.scene.Destroy(item.gameObject());
    }
}

TEST_F(ItemMovementTest, PickingUpFreesTheItemPopsAndTaps) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    engine::GameObject& shelf = world.scene.CreateGameObject("shelf");
    shelf.transform().SetPosition({-3.0f, 0.0f, 3.0f});
    ItemMovement& item = Make(data, {-3.0f, 0.0f, 2.5f});
    // Parented with its world position kept, as an item waiting on storage would be. Picking up
    // has to detach it without a jump, since its local position differs from its world position.
    item.transform().SetParent(&shelf.transform(), true);
    item.ShowOnStorage();

    item.SelectForMoving();
    EXPECT_EQ(item.transform().Parent(), nullptr);
    ExpectNear(item.transform().Position(), {-3.0f, 0.0f, 2.5f}, 1e-6f, "world position kept");
    EXPECT_EQ(world.SoundsPlayed(), std::vector<std::string>{"OnItemTap"});
    EXPECT_EQ(world.sounds.History().back().volume, 1.0f);

    // 0.9 in 0.05 s, 1.1 in 0.1 s, 1.0 in 0.05 s.
    world.Run(kFrame);
    // The frames line up with the ends of the pop's steps, so each check reads a step's final
    // value. The item started at the storage scale, yet the first step still ends at 0.9.
    EXPECT_NEAR(Scale(item), 0.9f, 1e-5f);
    world.Run(2 * kFrame);
    EXPECT_NEAR(Scale(item), 1.1f, 1e-5f);
    world.Run(kFrame);
    EXPECT_NEAR(Scale(item), 1.0f, 1e-5f);
    EXPECT_TRUE(world.vibration.Requests().empty()) << "picking up does not vibrate";
}

TEST_F(ItemMovementTest, PickingUpDuringThePlacingPopStartsAgainFromTheCurrentScale) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    item.Place(kInside, {1, 0, 1}, false);
    world.Run(2 * kFrame);  // in the middle of the step towards 1.1
    const float midPop = Scale(item);
    // If the scale were 1 here, the next check could not tell a pop that stops in place from one
    // that resets the scale first.
    ASSERT_GT(std::abs(midPop - 1.0f), 1e-3f);

    item.SelectForMoving();
    EXPECT_NEAR(Scale(item), midPop, 1e-6f) << "the running step stops where it stands";
    world.Run(kFrame);
    EXPECT_NEAR(Scale(item), 0.9f, 1e-5f) << "the pick-up pop's first step";
    world.Run(3 * kFrame);
    EXPECT_NEAR(Scale(item), 1.0f, 1e-5f);
    // Runs on past the pick-up pop, so that a step of the placing pop still queued would show up
    // as a changed scale.
    world.Run(0.3f);
    EXPECT_NEAR(Scale(item), 1.0f, 1e-5f) << "nothing of the placing pop is left over";
}

// Reduced motion: no pop, no squash and no bounce; the item keeps its size through each step.
TEST_F(ItemMovementTest, ReducedMotionLeavesOutThePopsAndSquashes) {
    // The setting is global and outlives the test. The checks up to the reset are EXPECTs, which
    // carry on after a failure; an ASSERT would return early and leave reduced motion on for later
    // tests.
    ComfortSettings::Current().reduceMotion = true;
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    // With full motion this starts at a fifth of the size; here it must be 1 before a frame has
    // run.
    item.ShowFirstTime();
    EXPECT_EQ(Scale(item), 1.0f) << "shown at its size";
    const struct {
        const char* step;
        void (*act)(ItemMovement&);
    } steps[] = {
        {"pick-up", [](ItemMovement& moved) { moved.SelectForMoving(); }},
        {"put down",
         [](ItemMovement& moved) {
             moved.Place(kInside, {1, 0, 1}, false);
         }},
    };
    for (const auto& step : steps) {
        step.act(item);
        // Looks at each frame because a pop ends at 1 as well; only the values in between would
        // give it away.
        for (int frame = 0; frame < 20; ++frame) {
            world.Run(kFrame);
            EXPECT_EQ(Scale(item), 1.0f) << step.step << ", frame " << frame;
        }
    }
    ComfortSettings::Current() = {};
}

// Reduced motion: the glide to a cell, the glide back to storage and the turn between the walls
// end at once, with no position or angle between the start and the end; without it each still
// takes its time.
TEST_F(ItemMovementTest, ReducedMotionEndsTheGlidesAndTheTurnAtOnce) {
    const auto data = items_test::MakeItem("chair", {1, 1, 1}, CanPlaceOptions::Floor);
    // Static constants can be used in the lambdas below without a capture, and only lambdas
    // without captures convert to the plain function pointers in the table. The cell lies inside
    // the room's limits, so it is not clamped.
    static constexpr Vector3 kCell{-0.5f, 0.45f, 0.5f};
    static constexpr Vector3 kStorageSlot{3.0f, 0.5f, 3.0f};
    const struct {
        const char* motion;
        void (*act)(ItemMovement&);
        // How far the item still is from where the motion ends.
        float (*left)(const ItemMovement&);
    } motions[] = {
        {"glide to a cell", [](ItemMovement& item) { item.UpdateTarget(kCell); },
         [](const ItemMovement& item) {
             return glm::distance(item.transform().Position(), kCell);
         }},
        {"glide to storage", [](ItemMovement& item) { item.UpdateTargetOutsideRoom(kStorageSlot); },
         [](const ItemMovement& item) {
             return glm::distance(item.transform().Position(), kStorageSlot);
         }},
        {"turn", [](ItemMovement& item) { item.FlipItem(); },
         [](const ItemMovement& item) {
             const float end = item.ItemData()->RotateDirectionForward() ? -90.0f : 90.0f;
             return std::abs(Yaw(item) - end);
         }},
    };
    for (const auto& motion : motions) {
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(motion.motion) + (reduced ? ", reduced" : ", full"));
            // Set before the motion starts, and each pass uses a fresh item, so nothing from the
            // full-motion pass carries over.
            ComfortSettings::Current().reduceMotion = reduced;
            ItemMovement& item = Make(data, kInside);
            motion.act(item);
            world.Run(kFrame);
            if (reduced) {
                for (int frame = 0; frame < 20; ++frame) {
                    EXPECT_NEAR(motion.left(item), 0.0f, 1e-3f) << "frame " << frame;
                    world.Run(kFrame);
                }
            } else {
                EXPECT_GT(motion.left(item), 1e-2f) << "on its way after a frame";
                // Longer than the 0.3 s the glide and the turn take, so the motion has ended by
                // the check.
                world.Run(0.4f);
                EXPECT_NEAR(motion.left(item), 0.0f, 1e-3f) << "there once it has had its time";
            }
            world.scene.Destroy(item.gameObject());
        }
    }
    ComfortSettings::Current() = {};
}

TEST_F(ItemMovementTest, PlacingRemembersOnlyNewPlaces) {
    const auto data = items_test::MakeItem("lamp", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    // Puts the look on the selected layer first, so that the layer check below proves Place moves
    // it back.
    item.UpdateLayers(false);

    item.Place({-0.25f, 0.2f, 0.25f}, {0, 0, 2}, false);
    EXPECT_TRUE(item.Placed());
    EXPECT_EQ(item.PlacedGridCubeIndexes(), Vector3Int(0, 0, 2));
    EXPECT_FALSE(item.PlacedFlipped());
    EXPECT_EQ(LookLayer(item), items_test::kItemsLayer);
    ASSERT_EQ(world.vibration.Requests().size(), 1u);
    EXPECT_EQ(world.vibration.Requests().back(), (engine::VibrationRequest{{{50, 30}}, -1, false}));
    EXPECT_EQ(world.SoundsPlayed(), std::vector<std::string>{"OnItemPlace"});
    world.Run(0.3f);
    ExpectNear(item.transform().Position(), {-0.25f, 0.2f, 0.25f}, 1e-5f, "glides to the spot");

    // Back at the old place, turned: the record of the last new place stays.
    item.FlipItem();
    // The last argument marks a return to the old place. Different indexes and a turned item are
    // passed on purpose: if either were recorded, the checks would see (3, 0, 3) or a flipped
    // state.
    item.Place({-0.25f, 0.2f, 0.25f}, {3, 0, 3}, true);
    EXPECT_EQ(item.PlacedGridCubeIndexes(), Vector3Int(0, 0, 2));
    EXPECT_FALSE(item.PlacedFlipped());

    // A new place records the indexes together with the orientation at that moment; the item is
    // still turned from the flip above.
    item.Place({-0.75f, 0.2f, 0.25f}, {1, 0, 1}, false);
    EXPECT_EQ(item.PlacedGridCubeIndexes(), Vector3Int(1, 0, 1));
    EXPECT_TRUE(item.PlacedFlipped());
    // Three calls to Place, three requests: returning to the old place vibrates too.
    EXPECT_EQ(world.vibration.Requests().size(), 3u);
}

TEST_F(ItemMovementTest, LayersFollowWhetherTheItemFits) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    // Kept to compare later, since UpdateLayers is to change the look and leave the root alone.
    const int rootLayer = item.gameObject().Layer();

    item.UpdateLayers(false);
    EXPECT_EQ(LookLayer(item), items_test::kSelectedItemsLayer);
    item.UpdateLayers(true);
    EXPECT_EQ(LookLayer(item), items_test::kItemsLayer);
    EXPECT_EQ(item.gameObject().Layer(), rootLayer) << "the picking collider keeps its layer";
}

TEST_F(ItemMovementTest, FirstAppearanceGrowsFromAFifthAndShowsAsSelected) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    item.ShowFirstTime();
    // Read before a frame runs: the small scale is set in the call itself, so the item is never
    // drawn at full size first.
    EXPECT_NEAR(Scale(item), 0.2f, 1e-6f);
    EXPECT_EQ(LookLayer(item), items_test::kSelectedItemsLayer);
    world.Run(0.1f);
    EXPECT_LT(Scale(item), 1.0f);
    world.Run(kFrame);
    EXPECT_NEAR(Scale(item), 1.0f, 1e-5f);
}

TEST_F(ItemMovementTest, WaitingOnStorageIsFourFifthsAtOnce) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, kInside);
    // Starts a pop and leaves it part-way, so that there is a running tween for ShowOnStorage to
    // stop. Left alive, it would overwrite 0.8 on the next frame.
    item.SelectForMoving();
    world.Run(kFrame);
    item.ShowOnStorage();
    EXPECT_NEAR(Scale(item), 0.8f, 1e-6f);
    world.Run(0.3f);
    EXPECT_NEAR(Scale(item), 0.8f, 1e-6f) << "the pop was stopped";
}

TEST_F(ItemMovementTest, DisablingStopsTheGlideAndEnablingLetsItMoveAgain) {
    const auto data = items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor);
    ItemMovement& item = Make(data, {0.0f, 0.2f, 0.0f});
    item.UpdateTarget({-0.6f, 0.2f, 0.0f});
    world.Run(0.1f);
    // A third of the glide's time has passed, so the item is about 0.33 along x. Disabling leaves
    // it there and does not jump to the target.
    item.SetEnabled(false);
    const Vector3 stopped = item.transform().Position();
    world.Run(0.3f);
    ExpectNear(item.transform().Position(), stopped, 1e-6f, "the glide was stopped");

    item.SetEnabled(true);
    // This target is far from the last one, as one within a thousandth of it would start no glide.
    // The full 0.3 s counts from where the item was stopped.
    item.UpdateTarget({0.0f, 0.2f, 0.6f});
    world.Run(0.3f);
    ExpectNear(item.transform().Position(), {0.0f, 0.2f, 0.6f}, 1e-5f, "a fresh glide");
}

}  // namespace
}  // namespace game
