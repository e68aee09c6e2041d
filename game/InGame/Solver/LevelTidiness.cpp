/*
 * Scores how untidy an arrangement looks from the room's camera, and searches for the arrangement
 * with the lowest score. The constructor works out the camera's axes in cell space, gathers the
 * solid fixed boxes, then builds a Look for every candidate and from those a table of costs; each
 * step reads the results of the ones before, so their order matters. After that the object is not
 * modified, and CandidateCost and PairCost answer from the stored data. Score adds these penalties
 * up for a given choice, while Tidiest hands the object to LevelSolver::SolveBest as its
 * objective.
 */
#include "game/InGame/Solver/LevelTidiness.h"

#include <algorithm>
#include <limits>

#include "game/Scene/RoomFraming.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// Faces of a wall piece lie this far in front of its wall, in cells.
constexpr float kOnWall = 0.05f;
// A ray that only grazes a box does not count as covered.
constexpr float kGraze = 1e-4f;

// A pose that allows the floor as well as a wall counts as a floor piece.
bool IsWallPose(const ItemPose& pose) noexcept {
    return !HasFlag(pose.options, CanPlaceOptions::Floor) &&
           (HasFlag(pose.options, CanPlaceOptions::LeftWall) ||
            HasFlag(pose.options, CanPlaceOptions::RightWall));
}

// Whether the ray from `point` along `direction` passes through the box of cells from `from`
// to `to`.
bool RayMeetsBox(Vector3 point, Vector3 direction, Vector3Int from, Vector3Int to) noexcept {
    // Intersects the spans of the ray inside the box on each axis. Starting just past 0 leaves out
    // boxes behind the point and the surface the point lies on.
    float enter = kGraze;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float low = static_cast<float>(from[axis]);
        // `to` is the last cell inside, so cells 2 to 3 reach from 2.0 to 4.0.
        const float high = static_cast<float>(to[axis] + 1);
        // A ray parallel to this axis never crosses its planes, and dividing would fail; it can
        // only hit if the point already lies between them.
        if (direction[axis] == 0.0f) {
            if (point[axis] <= low || point[axis] >= high) return false;
            continue;
        }
        float a = (low - point[axis]) / direction[axis];
        float b = (high - point[axis]) / direction[axis];
        // A negative direction meets the high plane first.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    // Entering at 1.2 and leaving at 1.5 is a hit; entering at 1.5 and leaving at 1.2 means the
    // spans do not meet.
    return leave - enter > kGraze;
}

}  // namespace

LevelTidiness::LevelTidiness(const LevelProblem& problem, std::vector<int> placed)
    : _problem(&problem), _placed(std::move(placed)) {
    // An empty or short list is filled up with -1, so it can be indexed by any item.
    _placed.resize(problem.Items().size(), -1);
    // The camera's view in world space, then in cells: i runs along -x, j along y, k along z.
    const Vector3 forward = RoomFraming::ViewRotation() * Vector3{0.0f, 0.0f, 1.0f};
    // In cells the forward vector is (-x, y, z); turning it round towards the camera gives (x, -y,
    // -z).
    _towardsCamera = glm::normalize(Vector3{forward.x, -forward.y, -forward.z});
    // Needs a camera that does not look straight down or up, where the cross product would be
    // zero.
    _screenX = glm::normalize(glm::cross(_towardsCamera, Vector3{0.0f, 1.0f, 0.0f}));
    // Already of length 1, being the cross product of two perpendicular unit vectors.
    _screenY = glm::cross(_screenX, _towardsCamera);

    const GridModel& grid = problem.Model();
    const Vector3Int size = grid.RoomSize();
    for (int i = 0; i < size.x; ++i) {
        for (int k = 0; k < size.z; ++k) {
            for (int j = 0; j < size.y; ++j) {
                if (!grid.Geometry({i, j, k})) continue;
                // Stacked solid cells become one box, so a ray through several of them is charged
                // once. Cells 0, 1 and 2 give a box from 0 to 2, and the loop goes on at 3.
                int top = j;
                while (grid.Geometry({i, top + 1, k})) ++top;
                _solids.emplace_back(Vector3Int{i, j, k}, Vector3Int{i, top, k});
                j = top;
            }
        }
    }

    const auto items = static_cast<int>(problem.Items().size());
    _looks.resize(static_cast<std::size_t>(items));
    _costs.resize(static_cast<std::size_t>(items));
    for (int item = 0; item < items; ++item) {
        const auto count =
            static_cast<int>(problem.Items()[static_cast<std::size_t>(item)].candidates.size());
        auto& looks = _looks[static_cast<std::size_t>(item)];
        for (int candidate = 0; candidate < count; ++candidate) {
            looks.push_back(LookOf(item, candidate));
        }
    }
    // A second pass, since PairCost reads the looks of other items, which must all exist by now.
    for (int item = 0; item < items; ++item) {
        auto& costs = _costs[static_cast<std::size_t>(item)];
        const auto& looks = _looks[static_cast<std::size_t>(item)];
        for (int candidate = 0; candidate < static_cast<int>(looks.size()); ++candidate) {
            double cost = looks[static_cast<std::size_t>(candidate)].ownCost;
            for (int other = 0; other < items; ++other) {
                const int at = _placed[static_cast<std::size_t>(other)];
                // What a standing piece hides, or is hidden by, is fixed for each candidate, so it
                // is added here once: an own cost of 3 and a standing piece covering half the
                // faces give 3 + 2 * 0.5 = 4.
                if (other != item && at >= 0) cost += PairCost(item, candidate, other, at);
            }
            costs.push_back(cost);
        }
    }
}

double LevelTidiness::Score(const LevelProblem& problem, const std::vector<int>& choice) {
    // Built without standing pieces, so that each pair is counted only in the loop below.
    const LevelTidiness tidiness(problem);
    double score = 0.0;
    for (std::size_t item = 0; item < choice.size(); ++item) {
        if (choice[item] < 0) continue;
        score += tidiness.LookAt(static_cast<int>(item), choice[item]).ownCost;
        // Starts after `item` to take each pair once; PairCost already covers both directions.
        for (std::size_t other = item + 1; other < choice.size(); ++other) {
            if (choice[other] < 0) continue;
            score += tidiness.PairCost(static_cast<int>(item), choice[item],
                                       static_cast<int>(other), choice[other]);
        }
    }
    return score;
}

// An item to be placed should not also stand in `placed`, or its own cells would count as taken.
SolveResult LevelTidiness::Tidiest(const LevelProblem& problem, std::span<const int> items,
                                   const std::vector<int>& placed,
                                   std::span<const std::pair<int, int>> excluded,
                                   std::int64_t nodeLimit) {
    // The bits of the pieces standing, in their own layers (a covering takes the coverings').
    std::vector<std::uint64_t> cells(static_cast<std::size_t>(problem.Words()), 0);
    for (std::size_t item = 0; item < placed.size(); ++item) {
        if (placed[item] < 0) continue;
        const std::span<const std::uint64_t> bits =
            problem.Cells(static_cast<int>(item), placed[item]);
        for (std::size_t word = 0; word < cells.size(); ++word) cells[word] |= bits[word];
    }
    const LevelTidiness tidiness(problem, placed);
    // The solution cap is set out of reach, leaving the node limit as the only budget.
    const SolveResult tidiest =
        LevelSolver(problem, {nodeLimit, std::numeric_limits<std::int64_t>::max()})
            .SolveBest(items, cells, tidiness, excluded);
    // Unsolvable is returned as well: it is a proof, and a plain search could not do better.
    if (tidiest.outcome != SolveOutcome::Unknown) return tidiest;
    // Uses the solver's default node limit and stops at the first solution. This result is not
    // scored, so its cost stays 0.
    return LevelSolver(problem, {LevelSolver::Limits{}.nodeLimit, 1}).Solve(items, cells, excluded);
}

bool LevelTidiness::HangsAtFloorHeight(const ItemPose& pose,
                                       const LevelProblem::Candidate& candidate) noexcept {
    return IsWallPose(pose) && candidate.anchor.y == 0;
}

bool LevelTidiness::RisesAboveWalls(const LevelProblem& problem, const ItemPose& pose,
                                    const LevelProblem::Candidate& candidate) noexcept {
    // In a room 6 high, a piece 3 high anchored at 4 reaches 7 and rises above; one 2 high ends at
    // 6 and does not.
    return candidate.anchor.y + pose.size.y > problem.Model().RoomSize().y;
}

// Includes the pairs with the standing pieces, not only the candidate's own cost.
double LevelTidiness::CandidateCost(int item, int candidate) const {
    return _costs[static_cast<std::size_t>(item)][static_cast<std::size_t>(candidate)];
}

double LevelTidiness::PairCost(int item, int candidate, int other, int otherCandidate) const {
    const Look& a = LookAt(item, candidate);
    const Look& b = LookAt(other, otherCandidate);
    // At most one of the two terms is above 0, because Hidden needs a strictly higher top. The sum
    // is the same with the two items swapped.
    return kHidden * (Hidden(a, b) + Hidden(b, a));
}

std::vector<Vector3Int> LevelTidiness::CellsOf(int item, int candidate) const {
    std::vector<Vector3Int> cells;
    for (const int index : _problem->FlatIndexes(_problem->Cells(item, candidate))) {
        cells.push_back(_problem->Model().CellAt(index));
    }
    return cells;
}

// Collects the box, the visible face points and the screen rectangle, then the own cost, which
// reads the others.
LevelTidiness::Look LevelTidiness::LookOf(int item, int candidate) const {
    const LevelProblem::Item& data = _problem->Items()[static_cast<std::size_t>(item)];
    const LevelProblem::Candidate& at = data.candidates[static_cast<std::size_t>(candidate)];
    const ItemPose& pose = data.poses[static_cast<std::size_t>(at.pose)];
    const std::vector<Vector3Int> cells = CellsOf(item, candidate);
    Look look;
    // A candidate without cells gets a one-cell box at its anchor and no faces, so it neither
    // hides anything nor is hidden.
    look.from = cells.empty() ? at.anchor : cells.front();
    look.to = look.from;
    for (const Vector3Int cell : cells) {
        look.from = glm::min(look.from, cell);
        look.to = glm::max(look.to, cell);
    }
    // The height of the upper edge, not the last cell: cells 0 to 1 give 2.
    look.top = look.to.y + 1;
    const auto mine = [&](Vector3Int cell) {
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    const bool wall = IsWallPose(pose);
    const bool onLeftWall = HasFlag(pose.options, CanPlaceOptions::LeftWall);
    for (const Vector3Int cell : cells) {
        const Vector3 middle = Vector3(cell) + Vector3(0.5f);
        // The left wall is the plane of low x, the right wall that of low z. A pose that allows
        // both is treated as hanging on the left one.
        if (wall) {
            // Flat on its wall: only the faces of the cells against it show.
            if (onLeftWall && cell.x == at.anchor.x) {
                look.faces.push_back({static_cast<float>(cell.x) + kOnWall, middle.y, middle.z});
            } else if (!onLeftWall && cell.z == at.anchor.z) {
                look.faces.push_back({middle.x, middle.y, static_cast<float>(cell.z) + kOnWall});
            }
            continue;
        }
        // The camera sees the upper, +x and +z sides, and a side shared with another cell of the
        // same piece does not show. Two stacked cells give 5 points, as the lower one's top is
        // left out.
        if (!mine(cell + Vector3Int{0, 1, 0})) look.faces.push_back(middle + Vector3{0, 0.5f, 0});
        if (!mine(cell + Vector3Int{1, 0, 0})) look.faces.push_back(middle + Vector3{0.5f, 0, 0});
        if (!mine(cell + Vector3Int{0, 0, 1})) look.faces.push_back(middle + Vector3{0, 0, 0.5f});
    }
    // Reversed extremes, so that the first corner sets both ends.
    look.low = engine::Vector2(std::numeric_limits<float>::max());
    look.high = engine::Vector2(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks the near or far side on one axis: corner 5, binary 101, takes
        // far x, low y and far z.
        const Vector3 point{static_cast<float>((corner & 1) != 0 ? look.to.x + 1 : look.from.x),
                            static_cast<float>((corner & 2) != 0 ? look.to.y + 1 : look.from.y),
                            static_cast<float>((corner & 4) != 0 ? look.to.z + 1 : look.from.z)};
        const engine::Vector2 screen{glm::dot(point, _screenX), glm::dot(point, _screenY)};
        look.low = glm::min(look.low, screen);
        look.high = glm::max(look.high, screen);
    }
    // Comes last, as OwnCost uses the box, the top and the faces set above.
    look.ownCost = OwnCost(item, candidate, look);
    return look;
}

double LevelTidiness::OwnCost(int item, int candidate, const Look& look) const {
    const LevelProblem::Item& data = _problem->Items()[static_cast<std::size_t>(item)];
    const LevelProblem::Candidate& at = data.candidates[static_cast<std::size_t>(candidate)];
    const ItemPose& pose = data.poses[static_cast<std::size_t>(at.pose)];
    const GridModel& grid = _problem->Model();
    const std::vector<Vector3Int> cells = CellsOf(item, candidate);
    double cost = 0.0;
    if (HasFlag(pose.options, CanPlaceOptions::Floor) && pose.size.y >= 2) {
        // Flipping the pose turns its back to the other wall.
        const bool backToRightWall = data.nearRightWall != pose.flipped;
        // One supported cell in the row at the back is enough. At row 0 the room's wall is behind
        // the piece, and the grid is not asked for a cell at -1.
        const bool againstWall =
            backToRightWall
                ? look.from.z == 0 ||
                      std::any_of(cells.begin(), cells.end(),
                                  [&](Vector3Int cell) {
                                      return cell.z == look.from.z &&
                                             grid.Geometry(cell - Vector3Int{0, 0, 1});
                                  })
                : look.from.x == 0 || std::any_of(cells.begin(), cells.end(), [&](Vector3Int cell) {
                      return cell.x == look.from.x && grid.Geometry(cell - Vector3Int{1, 0, 0});
                  });
        if (!againstWall) cost += kTallOffWall;
    }
    if (HangsAtFloorHeight(pose, at)) cost += kHungLow;
    // Charged once, however many cells stand in front of openings.
    if (std::any_of(cells.begin(), cells.end(),
                    [&](Vector3Int cell) { return BlocksOpening(pose, cell); })) {
        cost += kBlocksOpening;
    }
    for (const auto& [from, to] : _solids) {
        // Only boxes with a higher top than the piece count, and each adds its share: one of three
        // faces covered costs 2 / 3.
        if (to.y + 1 > look.top) cost += kHidden * Covered(look, from, to);
    }
    return cost;
}

bool LevelTidiness::BlocksOpening(const ItemPose& pose, Vector3Int cell) const {
    const GridModel& grid = _problem->Model();
    const auto opening = [&](Vector3Int wallCell) {
        // Occupied but without geometry marks a window or door; solid built-in furniture has
        // geometry.
        return grid.Occupied(wallCell) && !grid.Geometry(wallCell);
    };
    const bool wall = IsWallPose(pose);
    // A floor piece can block an opening on either wall, so both are tested; a wall piece only on
    // those its pose allows. A cell at (1, 2, 4) looks at wall cell (0, 2, 4).
    const bool leftWall = !wall || HasFlag(pose.options, CanPlaceOptions::LeftWall);
    const bool rightWall = !wall || HasFlag(pose.options, CanPlaceOptions::RightWall);
    return (leftWall && cell.x == 1 && opening({0, cell.y, cell.z})) ||
           (rightWall && cell.z == 1 && opening({cell.x, cell.y, 0}));
}

double LevelTidiness::Covered(const Look& look, Vector3Int from, Vector3Int to) const {
    // Also keeps the division below from dividing by zero.
    if (look.faces.empty()) return 0.0;
    const auto covered = std::count_if(look.faces.begin(), look.faces.end(), [&](Vector3 face) {
        return RayMeetsBox(face, _towardsCamera, from, to);
    });
    // Each face point weighs the same: 2 of 5 covered give 0.4.
    return static_cast<double>(covered) / static_cast<double>(look.faces.size());
}

double LevelTidiness::Hidden(const Look& look, const Look& by) const {
    if (by.top <= look.top || by.faces.empty()) return 0.0;
    // Comparing screen rectangles first spares the rays for pairs that cannot overlap; touching
    // edges do not count as overlap.
    if (by.high.x <= look.low.x || look.high.x <= by.low.x || by.high.y <= look.low.y ||
        look.high.y <= by.low.y) {
        return 0.0;
    }
    // Tests the whole box of `by`, so gaps in an irregular footprint cover too.
    return Covered(look, by.from, by.to);
}

}  // namespace game
