#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/InGame/Solver/LevelMeasures.h"

namespace game {

// A level of the list as its rules see it.
struct ListedLevel {
    std::string id;
    bool breather{false};
    int items{0};
    int reward{0};
    LevelMeasures measures;
};

// A design the player buys with coins.
struct DesignPrice {
    std::string name;
    int cost{0};
};

// One rule a list breaks: at a position (0-based), or by the list as a whole.
struct ListBreach {
    std::optional<std::size_t> position;
    std::string rule;
    std::string message;
};

// What the first levels teach, one each.
enum class Lesson { Drag, WallItem, Turn, Hole, Surface };

// The rules a level list is held to, with every threshold in this one table. Positions count
// from 1. A list shorter than minimumLevels is too short to show a curve (a test fixture, a
// level being made): none of these rules apply to it.
struct LevelListRules {
    struct DecisionFloor {
        std::size_t from;  // position
        double decisions;  // mean decisions that matter per careful play-out, at least
    };
    struct MechanicCount {
        Mechanic mechanic;
        int levels;  // levels that need it, at least
    };

    std::size_t minimumLevels{20};
    // Position 1 + index teaches lessons[index], and needs it: a drag is a solvable level, a
    // wall item an item that can only hang on a wall, a mechanic a level needing it.
    std::array<Lesson, 5> lessons{Lesson::Drag, Lesson::WallItem, Lesson::Turn, Lesson::Hole,
                                  Lesson::Surface};
    // Levels that are not breathers; the last floor whose position is reached applies.
    std::array<DecisionFloor, 3> decisionFloors{{{6, 1.0}, {21, 1.5}, {41, 2.0}}};
    // At most one breather in every this many consecutive levels; a breather is easier (by
    // LevelMeasures::Difficulty) than both its neighbours.
    std::size_t breatherWindow{6};
    // A taught mechanic is needed again by one of the next this many levels.
    std::size_t neededAgainWithin{3};
    // From this position every level that is not a breather needs this many mechanics.
    std::size_t combinedFrom{30};
    int combinedMechanics{2};
    std::array<MechanicCount, 3> mechanicCounts{
        {{Mechanic::Surface, 4}, {Mechanic::Hole, 6}, {Mechanic::Turn, 10}}};
    // The last level: at least this many items and needed mechanics, and no level with more
    // decisions that matter.
    int finaleItems{8};
    int finaleMechanics{3};
    // Breathers aside: Spearman of position and difficulty, and how far below the last level
    // before it a level may fall (a share of that level's difficulty).
    double minimumSpearman{0.8};
    double dip{0.15};
    // Without ads, buying the cheapest locked design whenever the coins allow: the last one is
    // bought after this position, and no more than this many levels pass between purchases.
    std::size_t lastDesignAfter{50};
    std::size_t purchaseEvery{8};

    // Every rule the list breaks, in the order above. `designs` are the ones a new save does
    // not own. All levels must be solved.
    [[nodiscard]] std::vector<ListBreach> Check(std::span<const ListedLevel> levels,
                                                std::span<const DesignPrice> designs) const;
    // The position (1-based) at which each design is bought, cheapest first, playing the list
    // and then, as the game does, the list again without its first two levels; nullopt for a
    // design never affordable within ten rounds.
    [[nodiscard]] static std::vector<std::pair<DesignPrice, std::optional<std::size_t>>> Purchases(
        std::span<const ListedLevel> levels, std::span<const DesignPrice> designs);
};

inline constexpr LevelListRules kLevelListRules{};

[[nodiscard]] std::string_view NameOf(Lesson lesson) noexcept;

}  // namespace game
