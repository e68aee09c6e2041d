/*
 * Measures how steadily a list of difficulties rises, working only on the caller's arrays and
 * keeping no state. Spearman has Ranks turn the values into ranks, then correlates these with the
 * positions, giving a figure from -1 to 1. Dips walks the list and asks Floor for the least value
 * each position may have.
 */
#include "game/InGame/Solver/LevelTrend.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

namespace {

// Sorts indexes instead of values, so each rank can be written back at its value's own place. For
// 5, 3, 5 the order is 1, 0, 2: the 3 gets rank 1 and both fives get (1 + 2) / 2 + 1 = 2.5.
std::vector<double> Ranks(std::span<const double> values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t from = 0; from < order.size();) {
        std::size_t to = from;
        while (to + 1 < order.size() && values[order[to + 1]] == values[order[from]]) ++to;
        const double rank = (static_cast<double>(from) + static_cast<double>(to)) / 2.0 + 1.0;
        for (std::size_t i = from; i <= to; ++i) ranks[order[i]] = rank;
        from = to + 1;
    }
    return ranks;
}

}  // namespace

double LevelTrend::Spearman(std::span<const double> values) {
    if (values.size() < 2) return 0.0;
    const std::vector<double> ranks = Ranks(values);
    const double n = static_cast<double>(values.size());
    // Sharing ranks among ties keeps their sum, so positions and ranks have this same mean.
    const double mean = (n + 1.0) / 2.0;
    double covariance = 0.0, positionSpread = 0.0, valueSpread = 0.0;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const double position = static_cast<double>(i) + 1.0 - mean;
        const double value = ranks[i] - mean;
        covariance += position * value;
        positionSpread += position * position;
        valueSpread += value * value;
    }
    // When all values tie, each rank equals the mean, and the division below would be 0 / 0.
    if (valueSpread == 0.0) return 0.0;
    return covariance / std::sqrt(positionSpread * valueSpread);
}

double LevelTrend::Floor(std::span<const double> difficulties, const std::vector<bool>& breathers,
                         std::size_t position, double dip) {
    // The test runs before the decrement, so the body sees position - 1 down to 0, and position 0
    // reads nothing.
    for (std::size_t before = position; before-- > 0;) {
        if (!breathers[before]) return difficulties[before] * (1.0 - dip);
    }
    return 0.0;
}

std::vector<std::size_t> LevelTrend::Dips(std::span<const double> difficulties,
                                          const std::vector<bool>& breathers, double dip) {
    std::vector<std::size_t> dips;
    for (std::size_t position = 1; position < difficulties.size(); ++position) {
        if (breathers[position]) continue;
        // Landing exactly on the floor is allowed: after a 10 with a dip of 0.1, 9 passes.
        if (difficulties[position] < Floor(difficulties, breathers, position, dip)) {
            dips.push_back(position);
        }
    }
    return dips;
}

}  // namespace game
