/*
 * Drives the win screen's share button with taps and frame steps, using a recording share service
 * for the platform's and a hand-written file for the captured picture. A level load event shows
 * the button, a tap hides it and asks for a capture, and once the picture file exists the share
 * request goes out. A new picture has to be written after the tap has had frames to remove an old
 * one, or it would be removed too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/share/ShareService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Scene/Screens/ShareButtonScreen.h"
#include "game/UI/Common/ScreenshotButton.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The platform's share sheet, noting what it was handed; `notice`, when set, is what it tells
// the player afterwards.
struct RecordingShare final : engine::ShareService {
    std::vector<engine::ShareRequest> requests;
    std::optional<std::string> notice;
    bool Share(const engine::ShareRequest& request) override {
        requests.push_back(request);
        return true;
    }
    // Hands the notice over once and leaves the optional empty, so a caller that asks every frame
    // gets the same text a single time.
    std::optional<std::string> TakeNotice() override { return std::exchange(notice, {}); }
};

// The win screen with the level name above it and the share button on it.
struct ScreenshotButtonTest : ::testing::Test {
    // The order of these members matters: the screen needs the application, the views need the
    // screen's canvas, and the share button needs both views and the kit.
    engine::Application app;
    ScreenFixture screen{app};
    RecordingShare share;
    engine::View& levelName{MakeView("LevelName")};
    engine::View& win{MakeView("WinScreen")};
    ShareButtonScreen shareButton{
        BuildShareButtonScreen(win.transform(), screen.kit, levelName, win)};
    fs::path picture{app.PersistentDataPath() / "RoomDesign.png"};

    ScreenshotButtonTest() { engine::ShareService::SetShared(&share); }
    // Runs before the members are destroyed, so the shared service never points at a dead `share`.
    ~ScreenshotButtonTest() override { engine::ShareService::SetShared(nullptr); }

    engine::View& MakeView(const char* name) {
        engine::GameObject& object = app.GetScene().CreateGameObject(name, &screen.Canvas());
        engine::RectTransform::Of(object).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        engine::RectTransform::Of(object).SetSizeDelta({0.0f, 0.0f});
        return object.AddComponent<engine::View>();
    }
    void LevelLoaded() {
        // The level data is null: the button has to react to the event itself, without looking
        // into the level.
        app.Events().Execute(LevelEvents::OnLevelLoaded, static_cast<const LevelData*>(nullptr),
                             true);
    }
    [[nodiscard]] bool ButtonShown() const {
        const engine::GameObject& object = shareButton.button->gameObject();
        const float alpha = object.GetComponent<engine::CanvasGroup>()->Alpha();
        const bool shown = object.ActiveSelf() && shareButton.button->Interactable();
        // Alpha has to agree with the active and interactable state, so a button that is invisible
        // but can be tapped, or the reverse, fails in whichever test asks.
        EXPECT_EQ(alpha, shown ? 1.0f : 0.0f);
        return shown;
    }
    // What the platform does once the frame is drawn.
    void WritePicture(const std::string& bytes) const { std::ofstream(picture) << bytes; }
};

TEST_F(ScreenshotButtonTest, TheButtonWaitsForALevelToLoad) {
    EXPECT_FALSE(ButtonShown());
    LevelLoaded();
    EXPECT_TRUE(ButtonShown());
}

TEST_F(ScreenshotButtonTest, ItSharesTheRoomOncePerLevel) {
    LevelLoaded();
    // Taken once as a point, so the same spot can be tapped later while the button is hidden.
    const engine::Vector2 at = screen.CentreOf(*shareButton.button);
    // Hidden beforehand, so finding it Visible after the share shows that the share brought it
    // back.
    levelName.Hide(false);
    screen.Tap(at);
    EXPECT_FALSE(ButtonShown()) << "hidden before the frame that is captured";
    screen.Run(ScreenFixture::kFrame);
    EXPECT_TRUE(engine::ScreenCapture::Current().Pending());

    screen.Run(1.0f);
    EXPECT_TRUE(share.requests.empty()) << "nothing written yet";
    WritePicture("new");
    screen.Run(0.1f);
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(share.requests[0].imagePath, picture);
    EXPECT_EQ(share.requests[0].text, "Look at this amazing design!");
    EXPECT_EQ(share.requests[0].chooserTitle, "Select App To Share With");
    EXPECT_FALSE(share.requests[0].showDialog);
    EXPECT_EQ(levelName.GetState(), engine::View::State::Visible);
    EXPECT_EQ(win.GetState(), engine::View::State::Visible);

    // The button has been used for this level, so this tap must do nothing. The picture from the
    // first share is still on disk and serves as the evidence.
    screen.Tap(at);
    screen.Run(0.2f);
    EXPECT_TRUE(fs::exists(picture)) << "no second share started: it would have removed it";
    EXPECT_EQ(share.requests.size(), 1u);
    EXPECT_FALSE(ButtonShown());

    LevelLoaded();
    EXPECT_TRUE(ButtonShown());
    screen.Tap(at);
    // Two frames for the new share to remove the first level's picture before the next one is
    // written under the same name.
    screen.Run(0.1f);
    WritePicture("next level");
    screen.Run(0.1f);
    EXPECT_EQ(share.requests.size(), 2u);
}

TEST_F(ScreenshotButtonTest, AnOldPictureIsRemovedAndTheWaitForTheNewOneGivesUp) {
    engine::LogCapture log;
    WritePicture("last level");
    LevelLoaded();
    screen.Tap(*shareButton.button);
    screen.Run(ScreenFixture::kFrame);
    EXPECT_FALSE(fs::exists(picture)) << "the old picture must not be shared as the new one";

    // Brackets the time limit: 4.85 s after the tap's last frame there is no error yet, and at
    // 5.25 s there is exactly one.
    screen.Run(4.8f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "RoomDesign.png"));
    screen.Run(0.4f);
    EXPECT_EQ(log.Count(LogLevel::Error, "not written in time"), 1);
    // A picture that turns up after the wait has ended must not start a share.
    WritePicture("too late");
    screen.Run(0.5f);
    EXPECT_TRUE(share.requests.empty());
}

// A desktop with nothing to open the folder with: the win screen says where the picture went,
// until the next level.
TEST_F(ScreenshotButtonTest, WhatThePlatformSaysAboutTheShareIsShown) {
    LevelLoaded();
    screen.Tap(*shareButton.button);
    screen.Run(0.1f);
    WritePicture("room");
    screen.Run(0.1f);
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(shareButton.notice->GetText(), "");
    // Set after the request was recorded, so the text can reach the screen only if the service is
    // asked again in later frames.
    share.notice = "Picture saved in /data/shared";
    screen.Run(0.2f);
    EXPECT_EQ(shareButton.notice->GetText(), "Picture saved in /data/shared");
    EXPECT_TRUE(shareButton.notice->gameObject().ActiveInHierarchy());

    LevelLoaded();
    EXPECT_EQ(shareButton.notice->GetText(), "");
}

}  // namespace
}  // namespace game
