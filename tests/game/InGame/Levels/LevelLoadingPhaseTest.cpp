/*
 * Tests the phase that swaps the old room for the level's own, recolours the backdrop, turns the
 * light and then ends by itself. StartPhase does the swap and the centring at once, while the
 * colour and the light change over the following frames, so the tests look both straight after the
 * call and after some time. The last test takes a part of the scene away and expects an error in
 * the log, but no halt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "tests/game/InGame/Levels/PhaseTestScene.h"

namespace game {
namespace {

using phase_test::Content;
using phase_test::Level;

struct LevelLoadingPhaseTest : ::testing::Test {
    phase_test::PhaseTestScene world;
    engine::Scene& scene{world.scene};
    LevelLoadingPhase& phase{MakePhase()};

    // Called while the members are being initialised, so world and scene must be declared above
    // phase.
    LevelLoadingPhase& MakePhase() {
        auto& made = scene.CreateGameObject("Phases").AddComponent<LevelLoadingPhase>();
        made.SetDesignsDatabase(Content().roomDesigns);
        made.SetBackgroundSpriteRenderer(&world.background);
        made.SetLookLibrary(world.looks);
        return made;
    }
    [[nodiscard]] std::vector<RoomDesignHandler*> Rooms() const {
        return scene.FindObjectsOfType<RoomDesignHandler>();
    }
};

TEST_F(LevelLoadingPhaseTest, ReplacesTheOldRoomByTheLevelsRoomCentredAtOnce) {
    const auto previous = Level("level_02");
    // Stands in for the room of the level before, which the new level has to clear away.
    scene.Instantiate(RoomTemplate::Make(previous->RoomData(), world.looks));
    world.app.Step(phase_test::kFrame);

    const auto level = Level("level_01");
    phase.StartPhase(level);

    // No frame has run since StartPhase, so the old room must be gone already and not just marked
    // for removal.
    const std::vector<RoomDesignHandler*> rooms = Rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms.front()->gameObject().Name(), level->RoomData()->RoomPrefab());
    const engine::Vector3 centred = level->RoomData()->GetCenterOffset({0.0f, 0.2f, 0.0f});
    EXPECT_NEAR(glm::distance(rooms.front()->transform().Position(), centred), 0.0f, 1e-5f)
        << "no frame shows it where it was created";
    EXPECT_EQ(world.graph.CurrentNode(), "MainMenu");
    // One more frame shows that no second room turns up late.
    world.app.Step(phase_test::kFrame);
    EXPECT_EQ(Rooms().size(), 1u);
}

TEST_F(LevelLoadingPhaseTest, BackdropTakesTheSpecialRoomsColourOrTheDefaultDesigns) {
    struct Case {
        const char* level;
        bool special;
    };
    const RoomDesign* defaultDesign = Content().roomDesigns->FindDesign("Default");
    ASSERT_NE(defaultDesign, nullptr);
    for (const Case c : {Case{"level_01", false}, Case{"level_11", true}}) {
        const auto level = Level(c.level);
        ASSERT_EQ(level->RoomData()->IsSpecialRoom(), c.special) << c.level;
        // Black before each case, so that a matching colour can only come from this start and not
        // from the case before.
        world.background.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        phase.StartPhase(level);
        // The colour fades in, so it is compared only after 0.35 s.
        world.Run(0.35f);
        const engine::Color expected = c.special ? level->RoomData()->SpecialRoomBackgroundColor()
                                                 : defaultDesign->BackgroundColor;
        const engine::Color shown = world.background.GetColor();
        EXPECT_NEAR(shown.r, expected.r, 1e-4f) << c.level;
        EXPECT_NEAR(shown.g, expected.g, 1e-4f) << c.level;
        EXPECT_NEAR(shown.b, expected.b, 1e-4f) << c.level;
        const RoomDesignHandler& room = *Rooms().front();
        // A special room wears no design at all, so its pointer is null.
        EXPECT_EQ(room.CurrentRoomDesign(), c.special ? nullptr : defaultDesign) << c.level;
        EXPECT_FLOAT_EQ(room.DissolveValue(), 0.0f);
    }
}

TEST_F(LevelLoadingPhaseTest, EndsWhenTheLightHasTurnedWithoutAnyTap) {
    const auto level = Level("level_01");
    world.app.Step(phase_test::kFrame);
    phase.StartPhase(level);
    EXPECT_FALSE(phase.PhaseEnded());
    EXPECT_FALSE(phase.CanCompletePhase());
    // The light turns within a few frames: the phase is still running after 0.01 s and is over
    // after 0.025 s.
    world.app.Step(0.01f);
    EXPECT_FALSE(phase.PhaseEnded());
    world.app.Step(0.015f);
    EXPECT_TRUE(phase.PhaseEnded());
    EXPECT_TRUE(phase.CanCompletePhase());
    const engine::Quaternion turned = world.light.transform().Rotation();
    const engine::Quaternion wanted = engine::EulerToQuaternion(level->LightRotation());
    // The same rotation can be written with either sign, so only the size of the product counts;
    // close to 1 means the light points as the level asks.
    EXPECT_NEAR(std::abs(glm::dot(turned, wanted)), 1.0f, 1e-4f);
    phase.EndPhase();
    // Ending the phase resets PhaseEnded but leaves CanCompletePhase set, so the two must not be
    // taken for one flag.
    EXPECT_FALSE(phase.PhaseEnded());
    EXPECT_TRUE(phase.CanCompletePhase()) << "until the next level starts";
}

TEST(LevelLoadingPhaseFaults, AreLoggedAndTheLevelGoesOn) {
    struct Case {
        const char* fault;
        bool removeLight;
        bool removeDefault;
        const char* logged;
    };
    // Each case builds a scene of its own, because taking out the light would spoil a shared one.
    for (const Case c : {Case{"no light", true, false, "DirectionLight"},
                         Case{"no Default design", false, true, "Default"}}) {
        phase_test::PhaseTestScene fresh;
        if (c.removeLight) fresh.scene.Destroy(fresh.light);
        auto& loading = fresh.scene.CreateGameObject("Phases").AddComponent<LevelLoadingPhase>();
        std::vector<RoomDesign> designs;
        for (const RoomDesign& design : Content().roomDesigns->AllRoomDesigns()) {
            // When the design is to be kept the first condition lets everything through; otherwise
            // only "Default" is left out.
            if (!c.removeDefault || design.DesignName != "Default") designs.push_back(design);
        }
        loading.SetDesignsDatabase(std::make_shared<const RoomDesignsData>(designs));
        loading.SetLookLibrary(fresh.looks);
        // A frame runs between Destroy and StartPhase, so the phase starts in a scene where the
        // light is gone.
        fresh.app.Step(phase_test::kFrame);
        // Capturing begins only here, so messages from the setup cannot satisfy the check.
        engine::LogCapture log;
        loading.StartPhase(Level("level_01"));
        fresh.Run(0.05f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.fault;
        // The missing part must not block the level: the phase still ends in 0.05 s and can be
        // completed.
        EXPECT_TRUE(loading.PhaseEnded()) << c.fault;
        EXPECT_TRUE(loading.CanCompletePhase()) << c.fault;
    }
}

}  // namespace
}  // namespace game
