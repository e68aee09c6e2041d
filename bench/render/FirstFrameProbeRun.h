#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// What the first-frame probe prints: the moments of one start in milliseconds from the
// process's start, and its peak memory.
struct FirstFrame {
    double total{0}, main{0}, window{0}, scene{0};
    double peakKilobytes{0};
    // "levels" only: the slowest frame after the first, and the frames over 25 and 33 ms.
    double slowest{0}, over25{0}, over33{0};
    // "passes" only: the peak and the last resident memory of each of two passes of the level
    // list, in kilobytes, and each pass's slowest frame and frames over 25 ms.
    double passPeakKilobytes[2]{}, passEndKilobytes[2]{};
    double passSlowest[2]{}, passOver25[2]{};
};

// A shader-cache folder of its own, empty, as after an install or a driver update; removed
// with it.
class FreshShaderCache {
public:
    FreshShaderCache();
    ~FreshShaderCache();
    FreshShaderCache(const FreshShaderCache&) = delete;
    FreshShaderCache& operator=(const FreshShaderCache&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

struct ProbeOptions {
    int frames{1};
    // Set: the driver keeps its compiled shaders there and nowhere else.
    const std::filesystem::path* shaderCache{nullptr};
    // Above 0: the probe runs on that many of this process's cores only, and the driver is
    // told to draw with as many threads, as on a machine of that size.
    int cores{0};
};

// Runs the probe in a fresh process (no shell; it inherits LP_NUM_THREADS and the rest of the
// environment), its clock started here, and reads its line back; empty when it failed.
[[nodiscard]] std::optional<FirstFrame> RunFirstFrameProbe(const char* what,
                                                           const ProbeOptions& options = {});

}  // namespace engine
