#pragma once

#include <functional>
#include <string>

namespace game {

// Shares a screenshot of the room: the screen is captured into RoomDesign.png in the data
// directory once the frame is drawn, and handed with a text to the share service when the
// file is there.
class ScreenshotUtility {
public:
    static constexpr const char* ScreenshotName = "RoomDesign.png";
    static constexpr const char* ChooserTitle = "Select App To Share With";
    // Real seconds between looks for the written file, and before giving up on it.
    static constexpr float kPollSeconds = 0.05f;
    static constexpr float kGiveUpSeconds = 5.0f;
    // Real seconds the platform has, after the share, to say something for the player.
    static constexpr float kNoticeSeconds = 5.0f;
    // Told, on the main thread, what the platform wants the player to know about the share.
    using NoticeListener = std::function<void(const std::string&)>;

    ScreenshotUtility() = delete;

    static void ShareScreenshotWithText(NoticeListener onNotice = {});
    static void ShareScreenshotWithText(std::string text, NoticeListener onNotice = {});

private:
    static constexpr const char* _shareText = "Look at this amazing design!";
};

}  // namespace game
