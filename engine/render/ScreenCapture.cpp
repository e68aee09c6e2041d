/*
 * Queues paths until the frame loop calls WritePending, which saves one frame to them all.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Application.h"

namespace engine {

ScreenCapture& ScreenCapture::Current() {
    return Application::Current().Statics<ScreenCapture>();
}

void ScreenCapture::CaptureScreenshot(std::filesystem::path path) {
    _pending.push_back(std::move(path));
}

bool ScreenCapture::WritePending(const PixelReader& readPixels) {
    if (_pending.empty()) return true;
    const Image frame = readPixels();
    bool allWritten = true;
    // SavePng stands before the && so that one failure doesn't skip the remaining files.
    for (const std::filesystem::path& path : _pending)
        allWritten = frame.SavePng(path) && allWritten;
    // Failed paths are dropped too, not retried.
    _pending.clear();
    return allWritten;
}

}  // namespace engine
