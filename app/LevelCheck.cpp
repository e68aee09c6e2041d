/*
 * Solves and measures the levels of the level list one after another and keeps the figures in
 * rows, which are then turned into problem lines or a table without solving a level again. Run has
 * to come first: it also records whether a level was missing and which designs are still to be
 * bought. The rules for the list as a whole are applied only when no level is missing and all are
 * solved and measured. Play-outs are seeded from the level's id, so its figures do not depend on
 * its place in the list.
 */
#include "app/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/InGame/Solver/LevelLookRules.h"
#include "game/InGame/Solver/LevelOracle.h"
#include "game/InGame/Solver/LevelTrend.h"
#include "game/InGame/Solver/LevelVerdict.h"
#include "game/Player/PlayerData.h"

namespace {

// Looks the id up backwards, by the address of the asset, so two assets with equal contents are
// still told apart. An asset outside the table gives "?".
template <class T>
std::string IdOf(const game::ContentDatabase::Table<T>& table, const T* asset) {
    for (const auto& [id, entry] : table) {
        if (entry.get() == asset) return id;
    }
    return "?";
}

std::string Fixed(double value, int decimals) {
    // Text that would not fit in 32 characters is cut short, not written past the end.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string CellText(engine::Vector3Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ", " +
           std::to_string(cell.z) + ")";
}

std::string LevelFile(const std::string& id) {
    return "levels/" + id + ".json";
}

}  // namespace

LevelCheck LevelCheck::Run(const game::ContentDatabase& content) {
    LevelCheck check;
    for (const auto& level : content.levelList->Levels()) {
        if (!level || !level->RoomData() || !level->DataSetOne()) {
            // A skipped level moves the later rows up. With the second of four missing, the third
            // level sits in the second row, so row numbers no longer match places in the list. The
            // flag lets AppendErrors hold back the rules that depend on them.
            check._levelMissing = true;
            continue;
        }
        Row row;
        row.id = IdOf(content.levels, level.get());
        row.room = IdOf(content.rooms, level->RoomData().get());
        row.items = static_cast<int>(level->DataSetOne()->Items().size());
        row.reward = level->Reward();
        row.breather = level->Breather();
        // The problem is built once and shared by the solver, the measures and the look rules, so
        // the item numbers they return all index the same Items().
        const game::LevelProblem problem =
            game::LevelProblem::Build(*level->RoomData(), *level->DataSetOne());
        const game::LevelSolver solver(problem);
        row.solve = solver.Solve();
        // The fill needs the solver's finished arrangement, and play-outs of a level without one
        // would tell nothing. Other rows keep their default figures, and the report prints dashes
        // for the measured ones.
        if (row.solve.outcome == game::SolveOutcome::Solved) {
            row.fill = game::LevelFill::Of(problem, row.solve.choice);
            row.difficulty = game::LevelDifficulty::Estimate(problem, kPlayOuts,
                                                             game::LevelVerdict::SeedOf(row.id));
            // Two samplings with different budgets: 1000 play-outs for the difficulty above, 200
            // for these measures. The same seed serves both.
            row.measures = game::LevelMeasures::Of(problem, kCarefulPlayOuts,
                                                   game::LevelVerdict::SeedOf(row.id));
            for (const int item : game::LevelLookRules::HungOnlyAtFloorHeight(problem)) {
                row.hungLow.push_back(problem.Items()[static_cast<std::size_t>(item)].name);
            }
        } else if (row.solve.outcome == game::SolveOutcome::Unsolvable) {
            for (const int item : solver.ConflictingItems()) {
                row.conflicting.push_back(problem.Items()[static_cast<std::size_t>(item)].name);
            }
        }
        // Outside the branches above, because this rule looks at where items can stand and so
        // applies to unsolved levels too.
        for (const auto& rise : game::LevelLookRules::RisingAboveWalls(problem)) {
            // Only the ending of the message; AppendErrors adds the file. With one row above the
            // walls it reads "Lamp can stand with 1 row of it above the walls of attic", and with
            // two it says "2 rows".
            row.rising.push_back(problem.Items()[static_cast<std::size_t>(rise.item)].name +
                                 " can stand with " + std::to_string(rise.rowsAbove) +
                                 (rise.rowsAbove == 1 ? " row" : " rows") +
                                 " of it above the walls of " + row.room + " (dropped on cell " +
                                 CellText(rise.cube) +
                                 ", where the room cuts it off); use a lower item or another room");
        }
        check._rows.push_back(std::move(row));
    }
    for (const game::RoomDesign& design : content.roomDesigns->AllRoomDesigns()) {
        const auto& owned = game::PlayerData::kStartingDesigns;
        // The default design and those a new save starts with cost the player nothing more, so
        // they stay out of the prices the list's rules and the economy line work with.
        if (design.DesignName == game::RoomDesignsData::DefaultDesignName ||
            std::find(owned.begin(), owned.end(), design.DesignName) != owned.end()) {
            continue;
        }
        check._designs.push_back({design.DesignName, design.Cost});
    }
    return check;
}

std::vector<game::ListedLevel> LevelCheck::Listed() const {
    std::vector<game::ListedLevel> levels;
    for (const Row& row : _rows) {
        levels.push_back({row.id, row.breather, row.items, row.reward, row.measures});
    }
    return levels;
}

// The rows keep the order of the list, so the correlation is between that order and the
// difficulty. Breathers are left out because they are allowed to be easier than the level before.
double LevelCheck::Spearman() const {
    std::vector<double> rising;
    for (const Row& row : _rows) {
        if (!row.breather) rising.push_back(row.measures.Difficulty());
    }
    return game::LevelTrend::Spearman(rising);
}

void LevelCheck::AppendErrors(std::vector<std::string>& errors) const {
    // Stays true only while each level is both solved and measured, which is what the list's rules
    // need.
    bool allSolved = true;
    for (const Row& row : _rows) {
        if (row.solve.outcome == game::SolveOutcome::Unsolvable) {
            allSolved = false;
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                "the level cannot be finished: " + game::ContentText::Joined(row.conflicting) +
                    " cannot all be placed in " + row.room));
        } else if (row.solve.outcome == game::SolveOutcome::Unknown) {
            allSolved = false;
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                "the solver gave up after " + std::to_string(row.solve.nodes) +
                    " tries without finding a way to place every item; simplify the level"));
        } else if (row.measures.outcome != game::SolveOutcome::Solved) {
            allSolved = false;
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                "the level has more than " + std::to_string(game::LevelOracle::kMaxItems) +
                    " items to measure"));
        }
        // The look rules add problems without clearing allSolved: the figures of such a level are
        // sound, so the list can still be judged.
        for (const std::string& item : row.hungLow) {
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                item + " can only hang at floor height in " + row.room +
                    ": every way to finish the level puts its lowest cell in the floor row"));
        }
        for (const std::string& rising : row.rising) {
            errors.push_back(
                engine::JsonReader::FormatError(LevelFile(row.id), "/dataSetOne", rising));
        }
    }
    // The list's rules mean nothing while some level has no measures or failed to load.
    if (!allSolved || _levelMissing) return;
    const std::vector<game::ListedLevel> levels = Listed();
    for (const game::ListBreach& breach : game::kLevelListRules.Check(levels, _designs)) {
        // A breach tied to position 3 points to "/levels/3"; one that concerns the list as a whole
        // points to "/levels".
        const std::string pointer =
            breach.position ? "/levels/" + std::to_string(*breach.position) : "/levels";
        errors.push_back(engine::JsonReader::FormatError("level_list.json", pointer,
                                                         breach.rule + " rule: " + breach.message));
    }
}

void LevelCheck::PrintReport(std::ostream& out) const {
    // Also reused for each row. snprintf cuts what does not fit, so a very long id loses the end
    // of its line.
    char line[320];
    std::snprintf(line, sizeof line,
                  "%-12s %-16s %5s %7s %6s %6s %10s %9s %7s %6s %9s %6s %9s %5s %10s %s\n", "level",
                  "room", "items", "filled", "floor", "wall", "solutions", "dead-end", "drops",
                  "stuck", "decisions", "doom", "log10-sol", "needs", "difficulty", "nodes");
    out << line;
    for (const Row& row : _rows) {
        // Dashes stand until a stage has delivered a figure, so a level that was solved but not
        // measured fills the first three of these and leaves the rest.
        std::string solutions = "-", deadEnds = "-", drops = "-", stuck = "-", decisions = "-",
                    doom = "-", log10 = "-", needs = "-";
        std::string difficulty;
        const game::LevelMeasures& m = row.measures;
        if (row.solve.outcome == game::SolveOutcome::Solved) {
            // A count that hit its cap is only a lower bound, hence ">=".
            solutions =
                (row.solve.solutionsCapped ? ">=" : "") + std::to_string(row.solve.solutions);
            deadEnds = Fixed(row.difficulty.DeadEndRate() * 100.0, 1) + "%";
            // If no play-out was won, the estimate can only say the level is at least this hard.
            drops = (row.difficulty.NoneWon() ? ">=" : "") + Fixed(row.difficulty.Difficulty(), 2);
        }
        if (m.outcome == game::SolveOutcome::Solved) {
            stuck = Fixed(m.carefulStuckRate * 100.0, 1) + "%";
            decisions = Fixed(m.decisions, 2);
            doom = Fixed(m.firstDropDoom * 100.0, 1) + "%";
            log10 = (m.solutionsExact ? "" : "~") + Fixed(m.log10Solutions, 1);
            // One letter per mechanic: needed, '?' when the budget could not decide, '-'.
            constexpr std::string_view kLetters = "THSW";
            // Clears the dash first, since the loop appends one letter per mechanic.
            needs.clear();
            // The letters are matched by index, so kLetters must keep the order of kMechanics and
            // have a letter for each. A mechanic added there needs one here.
            for (std::size_t i = 0; i < game::kMechanics.size(); ++i) {
                const unsigned bit = game::Bit(game::kMechanics[i]);
                // Needed wins over unsure. If only the first is needed and only the last is
                // undecided, the column reads "T--?".
                needs += (m.needs & bit) != 0 ? kLetters[i] : (m.unsure & bit) != 0 ? '?' : '-';
            }
            // When each careful play-out got stuck, the difficulty is a lower bound too.
            difficulty = (m.carefulStuckRate >= 1.0 ? ">=" : "") + Fixed(m.Difficulty(), 2);
        } else if (row.solve.outcome == game::SolveOutcome::Solved) {
            difficulty = "unmeasured";
        } else {
            difficulty =
                row.solve.outcome == game::SolveOutcome::Unsolvable ? "unsolvable" : "unknown";
        }
        if (row.breather) difficulty += " (breather)";
        std::snprintf(
            line, sizeof line,
            "%-12s %-16s %5d %6.1f%% %5.1f%% %5.1f%% %10s %9s %7s %6s %9s %6s %9s %5s %10s %lld\n",
            row.id.c_str(), row.room.c_str(), row.items, row.fill.cells * 100.0,
            row.fill.floor * 100.0, row.fill.wall * 100.0, solutions.c_str(), deadEnds.c_str(),
            drops.c_str(), stuck.c_str(), decisions.c_str(), doom.c_str(), log10.c_str(),
            needs.c_str(), difficulty.c_str(), static_cast<long long>(row.solve.nodes + m.nodes));
        out << line;
    }
    // Printed even when the rules do not apply yet, so the trend of a short list can be followed
    // while it grows.
    out << "trend: rank correlation of position and difficulty " << Fixed(Spearman(), 2) << " over "
        << std::count_if(_rows.begin(), _rows.end(), [](const Row& row) { return !row.breather; })
        << " levels that are not breathers (at least "
        << Fixed(game::kLevelListRules.minimumSpearman, 2) << "); the list's rules "
        << (_rows.size() >= game::kLevelListRules.minimumLevels
                ? "apply"
                : "apply from " + std::to_string(game::kLevelListRules.minimumLevels) + " levels")
        << '\n';
    std::string bought;
    // A design the rewards never pay for has no position, so the line can read "loft 4, cabin
    // never".
    for (const auto& [design, position] : game::LevelListRules::Purchases(Listed(), _designs)) {
        bought += (bought.empty() ? "" : ", ") + design.name + " " +
                  (position ? std::to_string(*position) : std::string("never"));
    }
    out << "economy: without ads, designs bought cheapest first at positions: "
        << (bought.empty() ? "none to buy" : bought) << '\n';
}
