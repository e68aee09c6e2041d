#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// How unlike a furnished room an arrangement looks, as a penalty: 0 is tidy, and lower is
// tidier. Each piece adds
// - kTallOffWall when it stands on the floor, is two cells tall or more, and its back does not
//   touch its wall (the wall or solid built-in furniture right behind some cell of its back);
// - kHungLow when it hangs on a wall with its lowest cell in the floor row;
// - kBlocksOpening when a cell of it stands right in front of a window or a door (a cell a
//   fixed object without volume takes on a wall), at the same height; a wall piece only counts
//   on its own wall;
// - kHidden times the share of its faces towards the camera that a taller piece (higher top) or
//   solid fixed object between it and the camera covers, once per piece that covers them.
// The camera is the room's: it looks at the back corner from the open side, from above.
class LevelTidiness final : public SolveObjective {
public:
    static constexpr double kTallOffWall = 3.0;
    static constexpr double kHungLow = 3.0;
    static constexpr double kBlocksOpening = 2.0;
    static constexpr double kHidden = 2.0;
    // Nodes the tidiest search may visit: a few milliseconds for the largest levels.
    static constexpr std::int64_t kNodeLimit = 20'000;

    // `placed` holds the candidate of each item standing in the room already (-1 for the others,
    // empty for none): they count in the cost of every candidate of the others.
    explicit LevelTidiness(const LevelProblem& problem, std::vector<int> placed = {});

    // The penalty of a whole arrangement: a candidate per item, -1 for items left out.
    [[nodiscard]] static double Score(const LevelProblem& problem, const std::vector<int>& choice);
    // The tidiest place for each of `items` the search meets within `nodeLimit` nodes, around
    // the items in `placed` (as above) and the candidates in `excluded` left out. Should the
    // budget end before any solution, a plain search looks for one.
    [[nodiscard]] static SolveResult Tidiest(const LevelProblem& problem,
                                             std::span<const int> items,
                                             const std::vector<int>& placed,
                                             std::span<const std::pair<int, int>> excluded = {},
                                             std::int64_t nodeLimit = kNodeLimit);

    // A wall piece whose lowest cell is in the floor row.
    [[nodiscard]] static bool HangsAtFloorHeight(const ItemPose& pose,
                                                 const LevelProblem::Candidate& candidate) noexcept;
    // A piece whose box reaches above the room's walls: the grid leaves those cells out.
    [[nodiscard]] static bool RisesAboveWalls(const LevelProblem& problem, const ItemPose& pose,
                                              const LevelProblem::Candidate& candidate) noexcept;

    [[nodiscard]] double CandidateCost(int item, int candidate) const override;
    [[nodiscard]] double PairCost(int item, int candidate, int other,
                                  int otherCandidate) const override;

private:
    // One candidate as the camera sees it.
    struct Look {
        engine::Vector3Int from{0};  // its footprint's box, corners included
        engine::Vector3Int to{0};
        int top{0};
        // Points on its faces towards the camera, in cells.
        std::vector<engine::Vector3> faces;
        // Its box on the screen.
        engine::Vector2 low{0.0f};
        engine::Vector2 high{0.0f};
        double ownCost{0.0};
    };

    // The cells a candidate fills, in either layer.
    [[nodiscard]] std::vector<engine::Vector3Int> CellsOf(int item, int candidate) const;
    [[nodiscard]] Look LookOf(int item, int candidate) const;
    [[nodiscard]] double OwnCost(int item, int candidate, const Look& look) const;
    [[nodiscard]] bool BlocksOpening(const ItemPose& pose, engine::Vector3Int cell) const;
    // The share of `look`'s faces the box from `from` to `to` (corners included) covers.
    [[nodiscard]] double Covered(const Look& look, engine::Vector3Int from,
                                 engine::Vector3Int to) const;
    [[nodiscard]] double Hidden(const Look& look, const Look& by) const;
    [[nodiscard]] const Look& LookAt(int item, int candidate) const {
        return _looks[static_cast<std::size_t>(item)][static_cast<std::size_t>(candidate)];
    }

    const LevelProblem* _problem;
    std::vector<int> _placed;
    // Towards the camera, and the screen's axes, in cells (i, j, k).
    engine::Vector3 _towardsCamera{0.0f};
    engine::Vector3 _screenX{0.0f};
    engine::Vector3 _screenY{0.0f};
    // Columns of solid fixed objects, each a box from one corner to the other.
    std::vector<std::pair<engine::Vector3Int, engine::Vector3Int>> _solids;
    // Per item and candidate.
    std::vector<std::vector<Look>> _looks;
    std::vector<std::vector<double>> _costs;
};

}  // namespace game
