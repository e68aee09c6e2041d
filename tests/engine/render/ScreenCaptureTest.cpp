/*
 * Checks that requested screenshots are written as PNG files, and that a failed write is reported
 * and not kept for another try. A request only queues a path; the files appear when WritePending
 * runs after a frame has been drawn, with a callback that supplies the pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OffscreenRenderTest.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

class ScreenCaptureTest : public OffscreenRenderTest {
protected:
    // Hands over the fixture's context as the source of pixels, read when the callback is invoked
    // rather than when the capture was requested.
    [[nodiscard]] bool WritePending(ScreenCapture& capture) {
        return capture.WritePending([] { return context->ReadPixels(); });
    }
};

TEST_F(ScreenCaptureTest, WritesTheDrawnFrameToEveryRequestedFile) {
    // The scene holds nothing but this camera, so the pixel tested below shows the plain
    // background colour.
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic)
        .SetBackgroundColor({0, 0.5f, 1, 1});
    ScreenCapture& capture = ScreenCapture::Current();
    const std::filesystem::path first = app.PersistentDataPath() / "RoomDesign.png";
    const std::filesystem::path second = app.PersistentDataPath() / "copy.png";
    capture.CaptureScreenshot(first);
    capture.CaptureScreenshot(second);
    EXPECT_TRUE(capture.Pending());

    (void)Render();
    ASSERT_TRUE(WritePending(capture));
    EXPECT_FALSE(capture.Pending());
    for (const auto& path : {first, second}) {
        const std::optional<Image> image = Image::LoadPng(path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->Width(), kSize);
        // The green channel of 0.5 becomes 128 after being stored in eight bits and rounded.
        EXPECT_EQ(PixelAt(*image, 10, 10), glm::ivec4(0, 128, 255, 255));
    }
}

TEST_F(ScreenCaptureTest, ReportsAFileItCannotWrite) {
    LogCapture log;
    ScreenCapture& capture = ScreenCapture::Current();
    // The folder does not exist, so the file cannot be opened for writing.
    capture.CaptureScreenshot(app.PersistentDataPath() / "missing-folder" / "shot.png");
    (void)Render();
    EXPECT_FALSE(WritePending(capture));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
    // The request is dropped even though it failed, so a bad path does not fail again on later
    // frames; with an empty queue the next call succeeds.
    EXPECT_FALSE(capture.Pending());
    EXPECT_TRUE(WritePending(capture)) << "nothing left to write";
}

}  // namespace
}  // namespace engine
