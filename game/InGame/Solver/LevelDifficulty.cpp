/*
 * Measures a level in two separate ways. Estimate plays it at random many times and keeps three
 * counters, from which DeadEndRate and Difficulty derive their figures. LevelFill::Of instead
 * takes one finished choice of candidates and counts the surface cells it covers. Both read a
 * candidate as words of cell bits; Estimate finds an overlap by AND and places an item by OR.
 */
#include "game/InGame/Solver/LevelDifficulty.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace game {

LevelDifficulty LevelDifficulty::Estimate(const LevelProblem& problem, int playOuts,
                                          std::uint64_t seed) {
    LevelDifficulty result;
    result.playOuts = playOuts;
    // One generator runs through all play-outs, so an extra or missing draw anywhere changes every
    // figure after it.
    std::mt19937_64 random(seed);
    const auto words = static_cast<std::size_t>(problem.Words());
    const auto itemCount = static_cast<int>(problem.Items().size());
    std::vector<int> order(static_cast<std::size_t>(itemCount));
    std::vector<std::uint64_t> filled(words);
    std::vector<int> free;
    for (int playOut = 0; playOut < playOuts; ++playOut) {
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        std::fill(filled.begin(), filled.end(), 0);
        for (const int item : order) {
            const auto count =
                static_cast<int>(problem.Items()[static_cast<std::size_t>(item)].candidates.size());
            free.clear();
            for (int c = 0; c < count; ++c) {
                const std::span<const std::uint64_t> cells = problem.Cells(item, c);
                bool clear = true;
                for (std::size_t w = 0; w < words && clear; ++w)
                    clear = (cells[w] & filled[w]) == 0;
                if (clear) free.push_back(c);
            }
            // Ends this play-out only; the drops made so far stay counted. The test must also come
            // before the pick, since free.size() - 1 would wrap on an empty list.
            if (free.empty()) {
                ++result.deadEnds;
                break;
            }
            const int pick =
                free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
            const std::span<const std::uint64_t> cells = problem.Cells(item, pick);
            for (std::size_t w = 0; w < words; ++w) filled[w] |= cells[w];
            ++result.drops;
        }
    }
    return result;
}

double LevelDifficulty::DeadEndRate() const noexcept {
    return playOuts > 0 ? static_cast<double>(deadEnds) / playOuts : 0.0;
}

double LevelDifficulty::Difficulty() const noexcept {
    const int won = playOuts - deadEnds;
    // With 4 items and 10 play-outs, 2 of them stuck after 3 drops, drops is 8 * 4 + 2 * 3 = 38
    // and the result 38 / 8 = 4.75.
    return static_cast<double>(drops) / std::max(won, 1);
}

LevelFill LevelFill::Of(const LevelProblem& problem, const std::vector<int>& choice) {
    const GridModel& grid = problem.Model();
    std::vector<bool> covered(static_cast<std::size_t>(grid.CellCount()), false);
    for (std::size_t item = 0; item < choice.size(); ++item) {
        if (choice[item] < 0) continue;
        for (const int index :
             problem.FlatIndexes(problem.Cells(static_cast<int>(item), choice[item]))) {
            covered[static_cast<std::size_t>(index)] = true;
        }
    }
    int floorCells = 0, floorCovered = 0, wallCells = 0, wallCovered = 0, cells = 0,
        coveredCells = 0;
    for (int index = 0; index < grid.CellCount(); ++index) {
        const engine::Vector3Int cell = grid.CellAt(index);
        // Cells of fixed objects leave both the part and the whole, so they don't lower the
        // shares.
        if (grid.Occupied(cell)) continue;
        const bool floor = grid.SurfaceShown(cell, CanPlaceOptions::Floor);
        const bool wall = grid.SurfaceShown(cell, CanPlaceOptions::LeftWall) ||
                          grid.SurfaceShown(cell, CanPlaceOptions::RightWall);
        const bool isCovered = covered[static_cast<std::size_t>(index)];
        floorCells += floor ? 1 : 0;
        floorCovered += floor && isCovered ? 1 : 0;
        wallCells += wall ? 1 : 0;
        wallCovered += wall && isCovered ? 1 : 0;
        // A cell showing both floor and wall counts once here but in both separate totals, so
        // cells can be less than floorCells + wallCells.
        cells += floor || wall ? 1 : 0;
        coveredCells += (floor || wall) && isCovered ? 1 : 0;
    }
    const auto share = [](int part, int whole) {
        // A room without such a surface gives 0 rather than a division by zero.
        return whole > 0 ? static_cast<double>(part) / whole : 0.0;
    };
    return {share(coveredCells, cells), share(floorCovered, floorCells),
            share(wallCovered, wallCells)};
}

}  // namespace game
