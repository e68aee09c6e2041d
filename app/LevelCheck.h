#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/Content/ContentDatabase.h"
#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelSolver.h"

// The proof and the grading of every level in the level list: each is solved, its play-outs
// counted, and the list's difficulty held to the rising rule.
class LevelCheck {
public:
    static constexpr int kPlayOuts = 1000;

    struct Row {
        std::string id;
        std::string room;
        int items{0};
        bool breather{false};
        game::SolveResult solve;
        game::LevelDifficulty difficulty;
        game::LevelFill fill;
        // For an unsolvable level: names of items that cannot all be placed together.
        std::vector<std::string> conflicting;
    };

    [[nodiscard]] static LevelCheck Run(const game::ContentDatabase& content);

    // One line per problem, as "file: /json/pointer: message": unsolved levels, then the rule.
    // Levels of the list that failed to load are left out (their own problems are reported);
    // the rule then is not applied.
    void AppendErrors(std::vector<std::string>& errors) const;
    // The table, one row per level of the list, and the trend under it.
    void PrintReport(std::ostream& out) const;

    [[nodiscard]] const std::vector<Row>& Rows() const noexcept { return _rows; }
    [[nodiscard]] double Spearman() const;

private:
    [[nodiscard]] std::vector<double> Difficulties() const;
    [[nodiscard]] std::vector<bool> Breathers() const;

    std::vector<Row> _rows;
    // Some level of the list failed to load: positions and the trend mean nothing then.
    bool _levelMissing{false};
};
