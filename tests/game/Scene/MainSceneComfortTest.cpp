/*
 * Checks that comfort choices made in the settings panel reach the running scene, return after a
 * relaunch, and fall back to defaults when their file cannot be read. The helpers find the panel's
 * parts by name, press them, and read back labels, font size, camera yaw and floor turn time. The
 * choices live in ComfortSettings::Current(), which is shared by the whole process and outlives
 * the application that Launch replaces. The tests step time by hand, 64 frames to a second, so
 * frame counts here are durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Base/TransformExtension.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/Player/ComfortSettings.h"
#include "game/UI/Common/SettingsPanel.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using Delay = ComfortSettings::TurnDelay;

// The comfort switches of the settings panel, pressed as a player would, on the real scene.
class MainSceneComfort : public MainSceneTest {
protected:
    // The settings are process-wide, so without this reset one test's choices would still be set
    // when the next begins.
    void TearDown() override { ComfortSettings::Current() = {}; }

    void ToTheTown() {
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64 * 3));
        engine::FocusRing::Tap(*Objects().consentAccept);
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    }

    engine::GameObject& Part(const std::string& name) const {
        const engine::Transform* found =
            TransformExtension::FindDeepChild(Objects().settingsView->transform(), name);
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    void Press(const std::string& name) {
        engine::FocusRing::Tap(*Part(name).GetComponent<engine::Button>());
        Frames(2);
    }
    std::string Label(const std::string& name) const {
        return Part(name).GetComponentInChildren<engine::Text>()->GetText();
    }
    float TitleSize() const {
        return Part("Title").GetComponent<engine::Text>()->Layout().FontSize();
    }
    // EulerAngles may give a small left turn as nearly a full circle. The remainder folds it into
    // -180 to 180, so 359.9 reads as -0.1 and comparisons around zero work.
    float RigYaw() const {
        const engine::GameObject* rig = app->GetScene().Find("CameraHand");
        return std::remainder(rig->transform().EulerAngles().y, 360.0f);
    }
    float FloorTurnSeconds() const {
        return Objects().itemsController->GetTimeForFlip(CanPlaceOptions::Floor);
    }
};

TEST_F(MainSceneComfort, TheSwitchesActAtOnceAndOutliveARelaunchWithoutTouchingTheSave) {
    Launch();
    ToTheTown();
    Frames(64 * 2);
    EXPECT_GT(std::abs(RigYaw()), 0.1f) << "the town's camera sways";
    Objects().settingsPanel->ShowView();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }, 64 * 2));
    Press("Comfort");
    EXPECT_EQ(Label("ReduceMotion"), "reduce motion: off");
    EXPECT_FALSE(app->ReducedMotion());
    EXPECT_EQ(Label("LargerText"), "larger text: off");
    EXPECT_EQ(Label("TurnDelay"), "turn: after a pause");
    // Taken before larger text goes on, as the baseline for both 1.25 checks, here and after the
    // relaunch.
    const float normalTitle = TitleSize();
    EXPECT_EQ(FloorTurnSeconds(), 0.5f);

    Press("ReduceMotion");
    Press("LargerText");
    EXPECT_EQ(Label("ReduceMotion"), "reduce motion: on");
    EXPECT_TRUE(app->ReducedMotion()) << "the views and the camera hear of it at once";
    EXPECT_EQ(Label("LargerText"), "larger text: on");
    EXPECT_FLOAT_EQ(TitleSize(), normalTitle * 1.25f);
    // Each press moves one choice along, starting from the 0.5 s pause checked above. Infinity
    // compares equal to itself, so EXPECT_EQ also suits the button-only case.
    const struct {
        const char* label;
        float floorSeconds;
    } delays[] = {{"turn: after a long pause", 1.0f}, {"turn: by the button only", INFINITY}};
    for (const auto& delay : delays) {
        Press("TurnDelay");
        EXPECT_EQ(Label("TurnDelay"), delay.label);
        EXPECT_EQ(FloorTurnSeconds(), delay.floorSeconds) << delay.label;
    }
    Press("ComfortDone");
    EXPECT_FALSE(Part("ComfortPanel").ActiveSelf());
    Objects().settingsPanel->ExitView();
    Frames(64);
    EXPECT_NEAR(RigYaw(), 0.0f, 1e-4f) << "reduced motion holds the camera still";
    // Two more seconds tell a camera at rest from one that was merely swinging through zero at the
    // first check.
    Frames(64 * 2);
    EXPECT_NEAR(RigYaw(), 0.0f, 1e-4f);

    Launch();  // kept in comfort.json
    EXPECT_EQ(ComfortSettings::Current(), (ComfortSettings{true, true, Delay::ButtonOnly}));
    EXPECT_TRUE(app->ReducedMotion());
    EXPECT_TRUE(std::filesystem::exists(data.path / "comfort.json"));
    Objects().settingsPanel->ShowView();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }, 64 * 2));
    Press("Comfort");
    EXPECT_EQ(Label("LargerText"), "larger text: on");
    EXPECT_EQ(Label("TurnDelay"), "turn: by the button only");
    // Measured against the first launch's size, so a scale applied twice would fail with 1.5625
    // times the baseline.
    EXPECT_FLOAT_EQ(TitleSize(), normalTitle * 1.25f);
    // A press on the last choice wraps round to the first.
    Press("TurnDelay");
    EXPECT_EQ(Label("TurnDelay"), "turn: after a pause");
    EXPECT_EQ(FloorTurnSeconds(), 0.5f);
}

// A window out of focus keeps the town still (no sway, no breathing prompt), so that an idle
// window draws nothing; with the focus back both move again.
TEST_F(MainSceneComfort, OutOfFocusTheTownHoldsStill) {
    Launch();
    ToTheTown();
    const engine::Transform* prompt = Objects().townView->transform().Find("TapPrompt");
    ASSERT_NE(prompt, nullptr);
    Frames(64 * 2);
    app->NotifyFocus(false);
    Frames(2);
    const float yaw = RigYaw();
    // Checked on every frame, since a sway could return to the same yaw by the end of the two
    // seconds.
    for (int frame = 0; frame < 64 * 2; ++frame) {
        Frames(1);
        ASSERT_FLOAT_EQ(RigYaw(), yaw) << "frame " << frame;
        ASSERT_FLOAT_EQ(prompt->LocalScale().x, 1.0f) << "frame " << frame;
    }
    EXPECT_FALSE(app->Tweens().Playing()) << "a tween keeps the still town waking";
    app->NotifyFocus(true);
    Frames(64);
    EXPECT_NE(RigYaw(), yaw) << "the sway goes on";
    EXPECT_GT(prompt->LocalScale().x, 1.0f) << "the prompt breathes again";
}

// A directory under the settings file's name cannot be read as a file, which forces the load to
// fail.
TEST_F(MainSceneComfort, AnUnreadableFileStartsWithTheDefaults) {
    std::filesystem::create_directory(data.path / "comfort.json");
    // Without this stale value the final check would pass even if Launch left the settings
    // untouched.
    ComfortSettings::Current().largerText = true;  // from an earlier run in this process
    Launch();
    EXPECT_EQ(ComfortSettings::Current(), ComfortSettings{});
}

}  // namespace
}  // namespace game
