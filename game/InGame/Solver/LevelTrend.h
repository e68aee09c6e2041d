#pragma once

#include <span>
#include <vector>

namespace game {

// The rule a level list's difficulty follows: each level is at least nearly as hard as the
// last one before it that is not a breather (a dip of up to kDip of it is allowed), breathers
// may drop as far as they like, and over the whole list the rank correlation between position
// and difficulty is at least kMinimumSpearman. Short lists are too few to show a trend, so the
// rule holds only from kMinimumLevels levels on.
struct LevelTrend {
    static constexpr double kDip = 0.15;
    static constexpr double kMinimumSpearman = 0.7;
    static constexpr std::size_t kMinimumLevels = 20;

    // Spearman's rank correlation of position and value (ties share their mean rank); 0 for
    // fewer than two values or when all values are equal.
    [[nodiscard]] static double Spearman(std::span<const double> values);
    // The positions of the levels, breathers aside, that fall more than the allowed dip below
    // the last level before them that is not a breather.
    [[nodiscard]] static std::vector<std::size_t> Dips(std::span<const double> difficulties,
                                                       const std::vector<bool>& breathers);
    // The value a level at this position must reach; 0 when nothing before it counts.
    [[nodiscard]] static double Floor(std::span<const double> difficulties,
                                      const std::vector<bool>& breathers, std::size_t position);
};

}  // namespace game
