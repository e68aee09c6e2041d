#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/Content/ContentDatabase.h"
#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelListRules.h"
#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelSolver.h"

// The proof and the grading of every level in the level list: each is solved, its random and
// careful play-outs counted, and the list held to its rules (LevelListRules).
class LevelCheck {
public:
    static constexpr int kPlayOuts = 1000;
    static constexpr int kCarefulPlayOuts = 200;

    struct Row {
        std::string id;
        std::string room;
        int items{0};
        int reward{0};
        bool breather{false};
        game::SolveResult solve;
        game::LevelDifficulty difficulty;
        game::LevelFill fill;
        game::LevelMeasures measures;
        // For an unsolvable level: names of items that cannot all be placed together.
        std::vector<std::string> conflicting;
        // Broken look rules: wall items every solution hangs in the floor row, and items that
        // can stand with part of them above the walls (the message's ending).
        std::vector<std::string> hungLow;
        std::vector<std::string> rising;
    };

    [[nodiscard]] static LevelCheck Run(const game::ContentDatabase& content);

    // One line per problem, as "file: /json/pointer: message": unsolved levels, then the rules.
    // Levels of the list that failed to load are left out (their own problems are reported);
    // the list's rules then are not applied.
    void AppendErrors(std::vector<std::string>& errors) const;
    // The table, one row per level of the list, and the trend under it.
    void PrintReport(std::ostream& out) const;

    [[nodiscard]] const std::vector<Row>& Rows() const noexcept { return _rows; }
    // Of the levels that are not breathers.
    [[nodiscard]] double Spearman() const;

private:
    [[nodiscard]] std::vector<game::ListedLevel> Listed() const;

    std::vector<Row> _rows;
    // The designs a new save does not own.
    std::vector<game::DesignPrice> _designs;
    // Some level of the list failed to load: positions and the trend mean nothing then.
    bool _levelMissing{false};
};
