#pragma once

#include <span>
#include <vector>

namespace game {

// How a level list's difficulty rises: each level is at least nearly as hard as the last one
// before it that is not a breather (a dip of up to `dip` of it is allowed), breathers may drop
// as far as they like, and the rank correlation between position and difficulty shows the
// trend. The thresholds are the list's rules (LevelListRules).
struct LevelTrend {
    // Spearman's rank correlation of position and value (ties share their mean rank); 0 for
    // fewer than two values or when all values are equal.
    [[nodiscard]] static double Spearman(std::span<const double> values);
    // The positions of the levels, breathers aside, that fall more than the allowed dip below
    // the last level before them that is not a breather.
    [[nodiscard]] static std::vector<std::size_t> Dips(std::span<const double> difficulties,
                                                       const std::vector<bool>& breathers,
                                                       double dip);
    // The value a level at this position must reach; 0 when nothing before it counts.
    [[nodiscard]] static double Floor(std::span<const double> difficulties,
                                      const std::vector<bool>& breathers, std::size_t position,
                                      double dip);
};

}  // namespace game
