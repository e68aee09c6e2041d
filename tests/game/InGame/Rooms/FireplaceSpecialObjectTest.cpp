/*
 * Checks how tap progress from 0 to 1 becomes fire: the emission rate follows at once, while the
 * particle size flares past its target and settles over later frames. Initialize resets the
 * progress and must come before the first tap. The base class is tested by itself, and the last
 * test builds a room from loaded content to see that the fire is really placed in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Rooms/FireplaceSpecialObject.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "game/Looks/LookLibrary.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FireplaceSpecialObjectTest : ::testing::Test {
    engine::Application app;
    engine::GameObject& fire{app.GetScene().CreateGameObject("Fire")};
    engine::ParticleSystem& particle{fire.AddComponent<engine::ParticleSystem>()};
    FireplaceSpecialObject& fireplace{fire.AddComponent<FireplaceSpecialObject>()};

    // The particle system and the size range are handed over before any test calls Initialize,
    // which puts the size back to the lower end, 0.1.
    FireplaceSpecialObjectTest() {
        fireplace.SetParticle(&particle);
        fireplace.SetMinMaxStartSize({0.1f, 0.5f});
    }
    // Steps whole frames until the time is covered, so 0.25 seconds takes about fifteen of them.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) app.Step(kFrame);
    }
};

TEST_F(FireplaceSpecialObjectTest, EachTapRaisesTheFlamesByAThird) {
    fireplace.Initialize();
    EXPECT_FLOAT_EQ(particle.RateOverTime(), 0.0f);
    const float taps[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    // The full rate is 30, so a third of the progress gives 10 and two thirds give 20.
    const float rates[] = {10.0f, 20.0f, 30.0f};
    for (int tap = 0; tap < 3; ++tap) {
        fireplace.OnTapAction(taps[tap]);
        EXPECT_NEAR(particle.RateOverTime(), rates[tap], 1e-4f) << "at once, tap " << tap + 1;
        EXPECT_FLOAT_EQ(fireplace.CurrentT(), taps[tap]);
        Run(0.25f);
        // The settled size lies between 0.1 and 0.5 by progress: the first tap ends at about
        // 0.233, the second at about 0.367 and the third at 0.5.
        EXPECT_NEAR(particle.StartSize(), 0.1f + 0.4f * taps[tap], 1e-4f) << "tap " << tap + 1;
    }
}

TEST_F(FireplaceSpecialObjectTest, SizeFlaresPastItsTargetBeforeSettling) {
    fireplace.Initialize();
    fireplace.OnTapAction(0.5f);
    float largest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        app.Step(kFrame);
        largest = std::max(largest, particle.StartSize());
    }
    // Progress 0.5 aims at 0.1 + 0.4 * 0.5 = 0.3. Within the fifteen frames the size must rise
    // above 0.35 and still end on 0.3.
    EXPECT_GT(largest, 0.3f + 0.05f);
    EXPECT_NEAR(particle.StartSize(), 0.3f, 1e-4f);
}

TEST_F(FireplaceSpecialObjectTest, InitializePutsTheFireOutWhateverCameBefore) {
    fireplace.Initialize();
    fireplace.OnTapAction(1.0f);
    Run(1.0f);
    // Without live particles here, finding none after Initialize would prove nothing.
    ASSERT_FALSE(particle.Particles().empty());
    fireplace.OnTapAction(0.5f);  // a flare still running
    fireplace.Initialize();
    EXPECT_TRUE(particle.Particles().empty());
    EXPECT_FLOAT_EQ(particle.StartSize(), 0.1f);
    EXPECT_FLOAT_EQ(fireplace.CurrentT(), 0.0f);
    // Longer than the quarter second a flare needs, so one that had survived Initialize would have
    // changed the size by now.
    Run(0.3f);
    EXPECT_FLOAT_EQ(particle.StartSize(), 0.1f) << "the flare does not come back";
    EXPECT_TRUE(particle.Particles().empty());
}

TEST(SpecialRoomObject, OnlyRecordsTheProgress) {
    engine::Application app;
    auto& special = app.GetScene().CreateGameObject("Special").AddComponent<SpecialRoomObject>();
    special.OnTapAction(0.4f);
    EXPECT_FLOAT_EQ(special.CurrentT(), 0.4f);
    special.Initialize();
    EXPECT_FLOAT_EQ(special.CurrentT(), 0.0f);
}

TEST(FireplaceRoom, BurnsAFireInPlaceOfItsStaticFlames) {
    const ContentLoader::Result loaded = ContentLoader::Load(NOOK_CONTENT_DIR);
    // at() throws if the content has no such room, which fails the test before anything is built.
    const auto room = loaded.database.rooms.at("room_fireplace");
    ASSERT_TRUE(room->IsSpecialRoom());
    engine::Application app;
    auto looks = std::make_shared<LookLibrary>(loaded.database);
    engine::GameObject& built = app.GetScene().Instantiate(RoomTemplate::Make(room, looks));
    auto* fireplace = built.GetComponentInChildren<FireplaceSpecialObject>();
    ASSERT_NE(fireplace, nullptr);
    auto* flames = fireplace->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(flames, nullptr);
    EXPECT_FLOAT_EQ(flames->RateOverTime(), 0.0f) << "unlit until the player taps";
    // The fire sits in the hearth, inside the room near the left wall.
    const engine::Vector3 at = fireplace->transform().LocalPosition();
    EXPECT_LT(at.x, 0.0f);
    EXPECT_GT(at.z, 0.0f);
    // The room's depth is its cell count along z times the cell size.
    EXPECT_LT(at.z, room->CellSize() * static_cast<float>(room->RoomSize().z));

    // Other rooms have no fire.
    engine::GameObject& plain = app.GetScene().Instantiate(
        RoomTemplate::Make(loaded.database.rooms.at("room_small"), looks));
    // The same builder and looks are used for an ordinary room, so the fire must come from the
    // room's data.
    EXPECT_EQ(plain.GetComponentInChildren<FireplaceSpecialObject>(), nullptr);
}

}  // namespace
}  // namespace game
