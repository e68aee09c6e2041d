/*
 * Feeds item and level events to a progress bar and checks the slider value it glides to. Loading
 * a level sets how many shares the bar has, and each distinct item id in place fills one of them.
 * Events change the target at once, while the slider follows over half a second, so tests step
 * frames before reading its final value. Loading another level clears the count and the slider.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/UI/InGame/LevelProgressBar.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

// A glide of half a second takes ten of these frames.
constexpr float kFrame = 0.05f;

struct LevelProgressBarTest : ::testing::Test {
    engine::Application app;
    engine::EventBus& events{app.Events()};
    // Must be declared before bar: Build fills it in while bar is being initialized. Declared
    // later, its own null initializer would run afterwards and wipe the pointer.
    engine::Slider* slider{nullptr};
    LevelProgressBar& bar{Build()};

    LevelProgressBar& Build() {
        const engine::Template prefab = [this](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& root = scene.CreateGameObject("ProgressBar");
            slider = &root.AddComponent<engine::Slider>();
            root.AddComponent<LevelProgressBar>();
            return root;
        };
        return *app.GetScene().Instantiate(prefab).GetComponent<LevelProgressBar>();
    }
    // Loads a level of `count` items.
    std::shared_ptr<const LevelData> Load(int count) {
        std::vector<ItemWithSetName> items;
        std::vector<engine::Vector3> slots;
        for (int i = 0; i < count; ++i) {
            items.push_back(
                {items_test::MakeItem("box", {1, 1, 1}, CanPlaceOptions::Floor), "Plain", {}});
            slots.push_back({0.0f, 0.0f, 0.0f});
        }
        auto level = items_test::MakeLevel(std::move(items), std::move(slots));
        // Listeners receive a raw pointer, so the level is returned as a shared pointer for the
        // test to hold while the bar uses it.
        events.Execute(LevelEvents::OnLevelLoaded, static_cast<const LevelData*>(level.get()),
                       true);
        return level;
    }
    void Run(float seconds) {
        // Rounds to the nearest whole frame, so a small error in the division cannot lose one:
        // 0.25 s gives 5 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) app.Step(kFrame);
    }
    void Placed(int id) { events.Execute(ItemEvents::ItemPlacedEvent, id); }
    void Returned(int id) {
        // The event carries an item as well as an id. The cast gives the null argument the pointer
        // type that goes with the event.
        events.Execute(ItemEvents::ItemReturnedToStorage, id, static_cast<ItemMovement*>(nullptr));
    }
    void Removed(int id) { events.Execute(ItemEvents::ItemRemovedFromLevel, id); }
};

TEST_F(LevelProgressBarTest, EachDistinctPlacedItemFillsOneShare) {
    struct Step {
        const char* what;
        void (LevelProgressBarTest::*event)(int);
        int id;
        float expected;
    };
    // The rows run in order on one bar, so each expected value builds on those before. With four
    // items a share is 0.25: after 0 and 1 are placed it is 0.5, returning 1 leaves 0.25, and
    // removing 0 leaves nothing. Repeats and returns of items never placed change nothing.
    const Step steps[] = {
        {"place 0", &LevelProgressBarTest::Placed, 0, 0.25f},
        {"0 back at its old place", &LevelProgressBarTest::Placed, 0, 0.25f},
        {"place 1", &LevelProgressBarTest::Placed, 1, 0.5f},
        {"return 2, never placed", &LevelProgressBarTest::Returned, 2, 0.5f},
        {"return 1", &LevelProgressBarTest::Returned, 1, 0.25f},
        {"return 1 again", &LevelProgressBarTest::Returned, 1, 0.25f},
        {"remove 0", &LevelProgressBarTest::Removed, 0, 0.0f},
        {"place 3", &LevelProgressBarTest::Placed, 3, 0.25f},
    };
    const auto level = Load(4);
    for (const Step& step : steps) {
        (this->*step.event)(step.id);
        // Lets the glide finish, so the slider and the target can be held to the same value.
        Run(0.5f);
        EXPECT_NEAR(slider->Value(), step.expected, 1e-5f) << step.what;
        EXPECT_NEAR(bar.TargetProgress(), step.expected, 1e-5f) << step.what;
    }
}

TEST_F(LevelProgressBarTest, AChangeGlidesOverHalfASecondWithTheFlashEase) {
    const auto level = Load(2);
    Placed(0);
    Run(0.25f);
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f) << "the flash is half-way at half the time";
    // Now 0.45 s have passed, one frame short of the end, so the value must still be below its
    // target.
    Run(0.2f);
    EXPECT_LT(slider->Value(), 0.5f);
    Run(kFrame);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f);
}

TEST_F(LevelProgressBarTest, ASecondChangeWithinHalfASecondGlidesOnFromTheShownValue) {
    const auto level = Load(4);
    Placed(0);
    Run(0.1f);
    // Caught part-way between 0 and 0.25, to serve as the starting point of the second glide.
    const float shown = slider->Value();
    ASSERT_GT(shown, 0.0f);
    ASSERT_LT(shown, 0.25f);

    Placed(1);
    EXPECT_NEAR(slider->Value(), shown, 1e-6f) << "no jump";
    Run(0.25f);
    // Half-way between the caught value and the new target of 0.5. Had 0.1 been caught, this would
    // be 0.3.
    EXPECT_NEAR(slider->Value(), (shown + 0.5f) / 2.0f, 1e-5f) << "a fresh 0.5 s from there";
    Run(0.25f);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f) << "both shares, however quick the second";

    // Returning 0 leaves item 1 alone, with a target of 0.25. Placing 2 and 3 during that glide
    // makes three of four, so the bar must end at 0.75.
    Returned(0);
    Run(0.1f);
    Placed(2);
    Placed(3);
    Run(0.5f);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
}

TEST_F(LevelProgressBarTest, ANewLevelStartsEmptyAndFullIsNoticed) {
    auto level = Load(2);
    Placed(0);
    Placed(1);
    Run(0.5f);
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-6f);
    EXPECT_FALSE(bar.IsLevelComplete()) << "tweens run after the frame's updates";
    Run(kFrame);
    EXPECT_TRUE(bar.IsLevelComplete());

    // The old level is released only after Load returns, so it is still alive while the bar
    // switches to the new one.
    level = Load(3);
    EXPECT_EQ(slider->Value(), 0.0f) << "at once";
    EXPECT_FALSE(bar.IsLevelComplete());
    Placed(0);  // counted afresh: the last level's ids are forgotten
    Run(0.5f);
    EXPECT_NEAR(slider->Value(), 1.0f / 3.0f, 1e-5f);
}

TEST_F(LevelProgressBarTest, ADisabledBarHearsNothingAndStopsItsGlide) {
    const auto level = Load(2);
    Placed(0);
    Run(0.1f);
    bar.SetEnabled(false);
    // Read after disabling, so it holds the value at which the glide was cut off.
    const float stopped = slider->Value();
    Run(0.5f);
    EXPECT_EQ(slider->Value(), stopped);
    Placed(1);
    Run(0.5f);
    EXPECT_EQ(slider->Value(), stopped);

    bar.SetEnabled(true);
    // Placed again because the event sent while the bar was disabled went unheard. Item 0 still
    // counts from before, so both shares are filled and the target is 1.
    Placed(1);
    Run(0.5f);
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-5f) << "a fresh glide after the killed one";
}

}  // namespace
}  // namespace game
