#include "app/LevelCheck.h"

#include <cstdio>
#include <ostream>

#include "engine/content/JsonReader.h"
#include "game/InGame/Solver/LevelTrend.h"

namespace {

// Play-outs are seeded by the level's id, so a level's figures change only with the level.
std::uint64_t SeedOf(const std::string& id) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

template <class T>
std::string IdOf(const game::ContentDatabase::Table<T>& table, const T* asset) {
    for (const auto& [id, entry] : table) {
        if (entry.get() == asset) return id;
    }
    return "?";
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string LevelFile(const std::string& id) {
    return "levels/" + id + ".json";
}

}  // namespace

LevelCheck LevelCheck::Run(const game::ContentDatabase& content) {
    LevelCheck check;
    for (const auto& level : content.levelList->Levels()) {
        if (!level || !level->RoomData() || !level->DataSetOne()) {
            check._levelMissing = true;
            continue;
        }
        Row row;
        row.id = IdOf(content.levels, level.get());
        row.room = IdOf(content.rooms, level->RoomData().get());
        row.items = static_cast<int>(level->DataSetOne()->Items().size());
        row.breather = level->Breather();
        const game::LevelProblem problem =
            game::LevelProblem::Build(*level->RoomData(), *level->DataSetOne());
        const game::LevelSolver solver(problem);
        row.solve = solver.Solve();
        if (row.solve.outcome == game::SolveOutcome::Solved) {
            row.fill = game::LevelFill::Of(problem, row.solve.choice);
            row.difficulty = game::LevelDifficulty::Estimate(problem, kPlayOuts, SeedOf(row.id));
        } else if (row.solve.outcome == game::SolveOutcome::Unsolvable) {
            for (const int item : solver.ConflictingItems()) {
                row.conflicting.push_back(problem.Items()[static_cast<std::size_t>(item)].name);
            }
        }
        check._rows.push_back(std::move(row));
    }
    return check;
}

std::vector<double> LevelCheck::Difficulties() const {
    std::vector<double> values;
    for (const Row& row : _rows) values.push_back(row.difficulty.Difficulty());
    return values;
}

std::vector<bool> LevelCheck::Breathers() const {
    std::vector<bool> values;
    for (const Row& row : _rows) values.push_back(row.breather);
    return values;
}

double LevelCheck::Spearman() const {
    const std::vector<double> difficulties = Difficulties();
    return game::LevelTrend::Spearman(difficulties);
}

void LevelCheck::AppendErrors(std::vector<std::string>& errors) const {
    bool allSolved = true;
    for (const Row& row : _rows) {
        if (row.solve.outcome == game::SolveOutcome::Unsolvable) {
            allSolved = false;
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                "the level cannot be finished: " + Listed(row.conflicting) +
                    " cannot all be placed in " + row.room));
        } else if (row.solve.outcome == game::SolveOutcome::Unknown) {
            allSolved = false;
            errors.push_back(engine::JsonReader::FormatError(
                LevelFile(row.id), "/dataSetOne",
                "the solver gave up after " + std::to_string(row.solve.nodes) +
                    " tries without finding a way to place every item; simplify the level"));
        }
    }
    // The trend means nothing while some level has no difficulty, nor over a short list.
    if (!allSolved || _levelMissing || _rows.size() < game::LevelTrend::kMinimumLevels) return;
    const std::vector<double> difficulties = Difficulties();
    const std::vector<bool> breathers = Breathers();
    for (const std::size_t position : game::LevelTrend::Dips(difficulties, breathers)) {
        errors.push_back(engine::JsonReader::FormatError(
            "level_list.json", "/levels/" + std::to_string(position),
            _rows[position].id + " has difficulty " + Fixed(difficulties[position], 2) +
                ", below the " +
                Fixed(game::LevelTrend::Floor(difficulties, breathers, position), 2) +
                " the levels before it ask for; make it harder or mark it \"breather\": true"));
    }
    const double spearman = Spearman();
    if (spearman < game::LevelTrend::kMinimumSpearman) {
        errors.push_back(engine::JsonReader::FormatError(
            "level_list.json", "/levels",
            "difficulty does not rise enough over the list: rank correlation " +
                Fixed(spearman, 2) + ", at least " + Fixed(game::LevelTrend::kMinimumSpearman, 2) +
                " needed"));
    }
}

void LevelCheck::PrintReport(std::ostream& out) const {
    char line[256];
    std::snprintf(line, sizeof line, "%-12s %-16s %5s %7s %6s %6s %10s %9s %10s %s\n", "level",
                  "room", "items", "filled", "floor", "wall", "solutions", "dead-end", "difficulty",
                  "nodes");
    out << line;
    for (const Row& row : _rows) {
        std::string solutions = "-";
        std::string deadEnds = "-";
        std::string difficulty;
        if (row.solve.outcome == game::SolveOutcome::Solved) {
            solutions =
                (row.solve.solutionsCapped ? ">=" : "") + std::to_string(row.solve.solutions);
            deadEnds = Fixed(row.difficulty.DeadEndRate() * 100.0, 1) + "%";
            difficulty =
                (row.difficulty.NoneWon() ? ">=" : "") + Fixed(row.difficulty.Difficulty(), 2);
        } else {
            difficulty =
                row.solve.outcome == game::SolveOutcome::Unsolvable ? "unsolvable" : "unknown";
        }
        if (row.breather) difficulty += " (breather)";
        std::snprintf(
            line, sizeof line, "%-12s %-16s %5d %6.1f%% %5.1f%% %5.1f%% %10s %9s %10s %lld\n",
            row.id.c_str(), row.room.c_str(), row.items, row.fill.cells * 100.0,
            row.fill.floor * 100.0, row.fill.wall * 100.0, solutions.c_str(), deadEnds.c_str(),
            difficulty.c_str(), static_cast<long long>(row.solve.nodes));
        out << line;
    }
    out << "trend: rank correlation of position and difficulty " << Fixed(Spearman(), 2) << " over "
        << _rows.size() << " levels; the rising rule (each level at least "
        << Fixed((1.0 - game::LevelTrend::kDip) * 100.0, 0)
        << "% of the last one before it that is no breather, correlation at least "
        << Fixed(game::LevelTrend::kMinimumSpearman, 2) << ") "
        << (_rows.size() >= game::LevelTrend::kMinimumLevels
                ? "applies"
                : "applies from " + std::to_string(game::LevelTrend::kMinimumLevels) + " levels")
        << '\n';
}
