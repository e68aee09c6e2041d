#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/backends/headless/LiveCounts.h"

// `nook play --simulate --soak-report FILE`: one line of live counts per level won, flushed at
// once so that a run that dies still leaves its figures. scripts/soak reads it:
//   level=12 handlers=85 objects=2345 components=5012 routines=3 tweens=10 rss_kb=19844
class SoakReport {
public:
    // Empty when the file cannot be created (said on stderr).
    [[nodiscard]] static std::optional<SoakReport> Open(const std::filesystem::path& path);

    void Write(int level, const engine::LiveCounts& counts);

private:
    explicit SoakReport(std::ofstream out) : _out(std::move(out)) {}

    std::ofstream _out;
};
