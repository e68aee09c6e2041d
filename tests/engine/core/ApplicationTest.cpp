/*
 * Drives whole applications and checks what they report: time advanced by explicit steps or an
 * injected clock, whether anything is still animating, where data is stored, seeded random
 * numbers, and what components can reach during shutdown. Time moves either by passing a duration
 * to Step or by advancing a VirtualClock and calling Tick. Settings go in through Options, which
 * is moved into the constructor. Each test builds its own applications, so no engine state carries
 * over between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/routines/Routine.h"

// Has to stay outside the anonymous namespace: declared inside it, this would name a separate
// function with internal linkage and fail to link.
int& OtherFilesSlotValue(engine::Application& app);

namespace {

struct Slot {
    int value{0};
};

// If both types shared one object, the 2 written second would overwrite the 1 and the first check
// would fail.
TEST(Application, StaticsOfLikeNamedTypesInTwoFilesAreApart) {
    engine::Application app;
    app.Statics<Slot>().value = 1;
    OtherFilesSlotValue(app) = 2;
    EXPECT_EQ(app.Statics<Slot>().value, 1);
    EXPECT_EQ(OtherFilesSlotValue(app), 2);
}

TEST(Application, TimeAdvancesByTheStepsGiven) {
    engine::Application app;
    engine::Time& time = app.GetTime();
    app.Step(0.5f);
    time.SetTimeScale(0.5f);
    app.Step(1.0f);
    // Unscaled time is 0.5 + 1.0 = 1.5. The scale changes between the steps, so scaled time is 0.5
    // * 1 + 1.0 * 0.5 = 1.0.
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(time.ScaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f);
    EXPECT_EQ(time.FrameCount(), 2u);
}

TEST(Application, TickReadsTheInjectedClock) {
    auto clock = std::make_unique<engine::VirtualClock>();
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the clock itself in
    // place, so the reference still reaches the one the application reads.
    engine::VirtualClock& handle = *clock;
    engine::Application::Options options;
    options.clock = std::move(clock);
    engine::Application app(std::move(options));
    handle.Advance(0.25);
    app.Tick();
    handle.Advance(0.5);
    app.Tick();
    EXPECT_FLOAT_EQ(app.GetTime().UnscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(app.GetTime().UnscaledDeltaTime(), 0.5f);

    // An idle window runs no frames; the time it spent so is not one long frame afterwards.
    handle.Advance(30.0);
    app.SkipElapsed();
    handle.Advance(0.5);
    app.Tick();
    EXPECT_FLOAT_EQ(app.GetTime().UnscaledDeltaTime(), 0.5f);
    // 0.75 from before plus the last 0.5: the 30 idle seconds are missing from the total as well
    // as from the delta.
    EXPECT_FLOAT_EQ(app.GetTime().UnscaledTime(), 1.25f);
}

// What keeps a backgrounded window drawing: something still on its way, or a finger down.
TEST(Application, AnimatesWhileATweenARoutineOrATouchIsUnderway) {
    engine::Application app;
    app.Step(0.1f);
    EXPECT_FALSE(app.Animating());

    engine::Transform& target = app.GetScene().CreateGameObject("Target").transform();
    engine::TweenPosition(target, {1.0f, 0.0f, 0.0f}, 0.5f).SetAutoKill(false);
    EXPECT_TRUE(app.Animating());
    // Six steps of 0.1 reach 0.6, past the tween's 0.5 whatever rounding does to the sum.
    for (int i = 0; i < 6; ++i) app.Step(0.1f);
    EXPECT_FALSE(app.Animating()) << "a finished tween kept for reuse plays no more";

    // The closure is a temporary that dies with this statement while the coroutine lives on, so it
    // must capture nothing.
    app.Routines().Start([]() -> engine::Routine { co_await engine::WaitForSeconds(0.3f); }());
    EXPECT_TRUE(app.Animating());
    for (int i = 0; i < 5; ++i) app.Step(0.1f);
    EXPECT_FALSE(app.Animating());

    app.Input().PointerDown({10.0f, 10.0f});
    app.Step(0.1f);
    EXPECT_TRUE(app.Animating());
    app.Input().PointerUp({10.0f, 10.0f});
    app.Step(0.1f);
    app.Step(0.1f);
    EXPECT_FALSE(app.Animating());
}

TEST(Application, DefaultDataDirectoryIsPrivateAndRemovedAfterwards) {
    std::filesystem::path dir;
    {
        engine::Application first;
        engine::Application second;
        dir = first.PersistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_NE(dir, second.PersistentDataPath());
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Application, ChosenDataDirectoryIsCreatedAndKept) {
    const auto dir = std::filesystem::temp_directory_path() / "nook-app-test" / "nested";
    // Clears what an interrupted run may have left, so that the directory found below is the
    // constructor's doing.
    std::filesystem::remove_all(dir.parent_path());
    {
        engine::Application::Options options;
        options.persistentDataPath = dir;
        engine::Application app(std::move(options));
        EXPECT_TRUE(std::filesystem::is_directory(dir));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir.parent_path());
}

TEST(Application, SameSeedSameNumbers) {
    // Builds a fresh application for each call, so every sequence starts at its seed and not where
    // an earlier one stopped.
    auto draw = [](std::uint32_t seed) {
        engine::Application::Options options;
        options.randomSeed = seed;
        engine::Application app(std::move(options));
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(app.GetRandom().Range(0, 1000));
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

// Notes, as it is destroyed, whether the application still reaches its scene.
class SceneProbe final : public engine::Component {
public:
    explicit SceneProbe(bool* reached) : _reached(reached) {}

protected:
    // Compares addresses, so the flag turns true only if the application still hands out the very
    // scene that owns this object.
    void OnDestroy() override { *_reached = &App().GetScene() == &gameObject().GetScene(); }

private:
    bool* _reached;
};

TEST(Application, ComponentsReachTheirSceneWhileTheApplicationShutsDown) {
    // Declared outside the block because the probe writes to it while the application is being
    // destroyed. It starts false, so an OnDestroy that is not called fails the test too.
    bool reached = false;
    {
        engine::Application app;
        app.GetScene().CreateGameObject("Probe").AddComponent<SceneProbe>(&reached);
        app.Step(0.01f);
    }
    EXPECT_TRUE(reached);
}

}  // namespace
