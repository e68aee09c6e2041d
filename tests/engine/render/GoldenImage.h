#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace engine {

// How far a rendered image may stray from its golden: a pixel differs when
// any channel is off by more than `channel` (of 255); at most `fraction` of
// the pixels may differ. Other GPUs and drivers round edges differently.
struct GoldenTolerance {
    int channel{12};
    double fraction{0.01};
};

// Compares `actual` with tests/data/render/<name>.png. On a mismatch the
// actual image is written next to the test binary and its path is reported.
// With NOOK_UPDATE_GOLDEN=1 in the environment the golden is rewritten instead.
[[nodiscard]] testing::AssertionResult MatchesGolden(const engine::Image& actual,
                                                     const std::string& name,
                                                     GoldenTolerance tolerance = {});

}  // namespace engine
