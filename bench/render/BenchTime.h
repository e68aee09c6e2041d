#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace engine {

using BenchClock = std::chrono::steady_clock;

inline double Milliseconds(BenchClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The value `fraction` of the way up the sorted values (0.5: the median).
inline double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace engine
