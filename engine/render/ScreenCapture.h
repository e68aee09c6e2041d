#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Screenshots to PNG files, taken from the back buffer once a frame is fully
// drawn. Game code asks; the backend's frame loop writes the files after
// rendering and before it presents the frame. Kept per application.
class ScreenCapture {
public:
    [[nodiscard]] static ScreenCapture& Current();

    // The next drawn frame is written to `path` (its folder must exist).
    void CaptureScreenshot(std::filesystem::path path);
    [[nodiscard]] bool Pending() const noexcept { return !_pending.empty(); }
    // The backend's way to read the drawn frame, top row first.
    using PixelReader = std::function<Image()>;
    // Reads the frame once and writes every requested file; false when one
    // could not be written (logged). Nothing to do is a success.
    [[nodiscard]] bool WritePending(const PixelReader& readPixels);

private:
    std::vector<std::filesystem::path> _pending;
};

}  // namespace engine
