/*
 * Captures the screen to a file and shares that file once it appears. The public call removes the
 * old picture, requests the capture and starts a routine, which polls for the file, hands it to
 * the share service and then polls the service for a notice. A failure on the way is logged and
 * ends the share without telling the listener.
 */
#include "game/UI/Common/ScreenshotUtility.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/routines/Routine.h"
#include "engine/services/share/ShareService.h"

namespace game {
namespace {

// Takes its arguments by value because the routine outlives the call that starts it; references
// would dangle after the first wait.
engine::Routine ShareWhenWritten(std::filesystem::path path, std::string text,
                                 ScreenshotUtility::NoticeListener onNotice) {
    const engine::Time& time = engine::Application::Current().GetTime();
    // Unscaled time keeps the limit at 5 real seconds even when the game's time is slowed or
    // stopped.
    const float giveUpAt = time.UnscaledTime() + ScreenshotUtility::kGiveUpSeconds;
    std::error_code error;
    // With an error code a failed look does not throw; it counts as "not there yet" and is tried
    // again.
    while (!std::filesystem::exists(path, error)) {
        if (time.UnscaledTime() >= giveUpAt) {
            engine::Log::Error("[Screenshot] " + path.string() +
                               " was not written in time; nothing shared");
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(ScreenshotUtility::kPollSeconds);
    }
    engine::ShareService* share = engine::ShareService::Shared();
    if (share == nullptr) {
        engine::Log::Warning("[Screenshot] no share service; nothing shared");
        co_return;
    }
    (void)share->Share({.imagePath = std::move(path),
                        .text = std::move(text),
                        .chooserTitle = ScreenshotUtility::ChooserTitle,
                        .showDialog = false});
    // A desktop learns only later whether the folder could be opened.
    const float listenUntil = time.UnscaledTime() + ScreenshotUtility::kNoticeSeconds;
    // Without a listener there is no waiting at all; otherwise the first notice ends it, or the
    // time limit does, silently.
    while (onNotice && time.UnscaledTime() < listenUntil) {
        if (const std::optional<std::string> notice = share->TakeNotice()) {
            onNotice(*notice);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(ScreenshotUtility::kPollSeconds);
    }
}

}  // namespace

void ScreenshotUtility::ShareScreenshotWithText(NoticeListener onNotice) {
    ShareScreenshotWithText(_shareText, std::move(onNotice));
}

void ScreenshotUtility::ShareScreenshotWithText(std::string text, NoticeListener onNotice) {
    engine::Application& app = engine::Application::Current();
    const std::filesystem::path path = app.PersistentDataPath() / ScreenshotName;
    // The last level's picture would otherwise be found at once and shared instead.
    std::error_code error;
    // A missing file is no error here, so the first share passes. This must come before the
    // capture, or it could delete the new picture.
    std::filesystem::remove(path, error);
    if (error) {
        engine::Log::Error("[Screenshot] cannot remove the old " + path.string() + ": " +
                           error.message());
        return;
    }
    engine::ScreenCapture::Current().CaptureScreenshot(path);
    app.Routines().Start(ShareWhenWritten(path, std::move(text), std::move(onNotice)));
}

}  // namespace game
