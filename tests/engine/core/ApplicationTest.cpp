#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"

int& OtherFilesSlotValue(engine::Application& app);

namespace {

struct Slot {
    int value{0};
};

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
    EXPECT_FLOAT_EQ(time.UnscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(time.ScaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f);
    EXPECT_EQ(time.FrameCount(), 2u);
}

TEST(Application, TickReadsTheInjectedClock) {
    auto clock = std::make_unique<engine::VirtualClock>();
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

}  // namespace
