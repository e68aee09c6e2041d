#include "game/InGame/Solver/LevelGenerator.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

#include "game/InGame/Grid/GridModel.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

namespace {

using engine::Vector3Int;

// Score of a drop while furnishing; the weights say what a tidy room looks like.
constexpr double kTouchWeight = 1.0;    // per face against a wall, furniture or a piece
constexpr double kBackWeight = 3.0;     // a floor piece with its back to its wall
constexpr double kHoleWeight = 4.0;     // per cell filling the hole of a piece already there
constexpr double kSurfaceWeight = 4.0;  // standing on a fixed object's top
constexpr double kJitter = 2.5;         // the seeded spread between equal-looking drops

int Volume(const ItemData& item) {
    const Vector3Int size = item.GridSize();
    return size.x * size.y * size.z;
}

bool HangsOnly(CanPlaceOptions options) {
    return !HasFlag(options, CanPlaceOptions::Floor);
}

// The room as it is furnished: who takes each cell, and how tall each piece stands.
class Furnishing {
public:
    Furnishing(const LevelProblem& problem, std::span<const ItemData* const> items,
               std::vector<bool> keptClear)
        : _problem(problem),
          _items(items),
          _model(problem.Model()),
          _keptClear(std::move(keptClear)),
          _owner(static_cast<std::size_t>(_model.CellCount()), -1) {}

    // Drops the piece where it scores best, or leaves it out when no tidy drop is left.
    void Place(int item, std::mt19937_64& random) {
        const auto& candidates = _problem.Items()[static_cast<std::size_t>(item)].candidates;
        int best = -1;
        double bestScore = 0.0;
        std::uniform_real_distribution<double> jitter(0.0, kJitter);
        for (int c = 0; c < static_cast<int>(candidates.size()); ++c) {
            const std::vector<int> cells = _problem.FlatIndexes(_problem.Cells(item, c));
            if (!Tidy(item, c, cells)) continue;
            const double score = Score(item, c, cells) + jitter(random);
            if (best < 0 || score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (best < 0) return;
        const std::vector<int> cells = _problem.FlatIndexes(_problem.Cells(item, best));
        for (const int cell : cells) _owner[static_cast<std::size_t>(cell)] = item;
        _tops.resize(std::max(_tops.size(), static_cast<std::size_t>(item) + 1), 0);
        _tops[static_cast<std::size_t>(item)] = Top(cells);
        _hangs.resize(_tops.size(), false);
        {
            const auto& data = _problem.Items()[static_cast<std::size_t>(item)];
            const auto& drop = data.candidates[static_cast<std::size_t>(best)];
            _hangs[static_cast<std::size_t>(item)] =
                HangsOnly(data.poses[static_cast<std::size_t>(drop.pose)].options);
        }
        MarkHoles(item, best, cells);
        _placed.push_back({item, best});
    }

    // (item, candidate) in the order placed.
    [[nodiscard]] const std::vector<std::pair<int, int>>& Placed() const { return _placed; }

private:
    [[nodiscard]] int Top(const std::vector<int>& cells) const {
        int top = 0;
        for (const int cell : cells) top = std::max(top, _model.CellAt(cell).y + 1);
        return top;
    }

    [[nodiscard]] int OwnerAt(Vector3Int cell) const {
        return _model.InsideRoom(cell) ? _owner[static_cast<std::size_t>(_model.FlatIndex(cell))]
                                       : -1;
    }

    [[nodiscard]] bool Tidy(int item, int candidate, const std::vector<int>& cells) const {
        const auto& data = _problem.Items()[static_cast<std::size_t>(item)];
        const LevelProblem::Candidate& drop = data.candidates[static_cast<std::size_t>(candidate)];
        const ItemPose& pose = data.poses[static_cast<std::size_t>(drop.pose)];
        if (cells.empty()) return false;
        Vector3Int low = _model.CellAt(cells.front());
        for (const int cell : cells) {
            if (_owner[static_cast<std::size_t>(cell)] >= 0) return false;
            if (_keptClear[static_cast<std::size_t>(cell)]) return false;
            const Vector3Int at = _model.CellAt(cell);
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
        }
        // Wall pieces hang above the floor, where a picture or a shelf belongs.
        if (HangsOnly(pose.options) && low.y == 0) return false;
        // Tall floor pieces stand with their backs to a wall, never out in the room.
        const bool onFloor = HasFlag(pose.options, CanPlaceOptions::Floor) &&
                             (low.y == 0 || _model.Geometry({low.x, low.y - 1, low.z}));
        if (onFloor && pose.size.y > 1 && !BackToWall(item, pose, low)) return false;
        // Nothing hides behind a taller piece, and nothing new hides one; nothing stands in
        // front of a picture.
        const int top = Top(cells);
        const bool hangs = HangsOnly(pose.options);
        for (const int cell : cells) {
            const Vector3Int at = _model.CellAt(cell);
            const auto taller = [&](Vector3Int other, bool than) {
                const int owner = OwnerAt(other);
                if (owner < 0 || owner == item) return false;
                const int otherTop = _tops[static_cast<std::size_t>(owner)];
                return than ? otherTop > top : top > otherTop;
            };
            if (taller({at.x + 1, at.y, at.z + 1}, true) ||
                taller({at.x - 1, at.y, at.z - 1}, false))
                return false;
            for (const Vector3Int side :
                 {Vector3Int{at.x + 1, at.y, at.z}, Vector3Int{at.x, at.y, at.z + 1},
                  Vector3Int{at.x - 1, at.y, at.z}, Vector3Int{at.x, at.y, at.z - 1}}) {
                const int owner = OwnerAt(side);
                if (owner < 0 || owner == item) continue;
                const bool ownerHangs = _hangs[static_cast<std::size_t>(owner)];
                // A wall piece and a floor piece side by side at one height: the floor piece
                // stands in front of it, unless it is beside it along the wall.
                if (hangs == ownerHangs) continue;
                const Vector3Int wallCell = hangs ? at : side;
                const Vector3Int floorCell = hangs ? side : at;
                if ((wallCell.x == 0 && floorCell.x == 1) || (wallCell.z == 0 && floorCell.z == 1))
                    return false;
            }
        }
        return true;
    }

    // A piece authored against the left wall turns the other way (its back towards +x); a turn
    // brings the back to the other wall.
    [[nodiscard]] bool BackToWall(int item, const ItemPose& pose, Vector3Int low) const {
        const ItemData* data = _items[static_cast<std::size_t>(item)];
        const bool authoredLeft = data != nullptr && !data->RotateDirectionForward();
        return authoredLeft != pose.flipped ? low.x == 0 : low.z == 0;
    }

    [[nodiscard]] double Score(int item, int candidate, const std::vector<int>& cells) const {
        const auto& data = _problem.Items()[static_cast<std::size_t>(item)];
        const LevelProblem::Candidate& drop = data.candidates[static_cast<std::size_t>(candidate)];
        const ItemPose& pose = data.poses[static_cast<std::size_t>(drop.pose)];
        double score = 0.0;
        Vector3Int low = _model.CellAt(cells.front());
        for (const int cell : cells) {
            const Vector3Int at = _model.CellAt(cell);
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            for (const Vector3Int side :
                 {Vector3Int{at.x - 1, at.y, at.z}, Vector3Int{at.x + 1, at.y, at.z},
                  Vector3Int{at.x, at.y, at.z - 1}, Vector3Int{at.x, at.y, at.z + 1}}) {
                const bool wall = side.x < 0 || side.z < 0;
                const int owner = OwnerAt(side);
                if (wall || _model.Occupied(side) || (owner >= 0 && owner != item))
                    score += kTouchWeight;
            }
            if (_hole.size() > static_cast<std::size_t>(cell) &&
                _hole[static_cast<std::size_t>(cell)])
                score += kHoleWeight;
        }
        if (low.y > 0 && _model.Geometry({low.x, low.y - 1, low.z})) score += kSurfaceWeight;
        if (HasFlag(pose.options, CanPlaceOptions::Floor) && BackToWall(item, pose, low))
            score += kBackWeight;
        return score;
    }

    // The free cells inside a placed piece's box: where a smaller piece tucks in.
    void MarkHoles(int item, int candidate, const std::vector<int>& cells) {
        const auto& data = _problem.Items()[static_cast<std::size_t>(item)];
        const LevelProblem::Candidate& drop = data.candidates[static_cast<std::size_t>(candidate)];
        const ItemPose& pose = data.poses[static_cast<std::size_t>(drop.pose)];
        if (pose.holes.empty()) return;
        _hole.resize(static_cast<std::size_t>(_model.CellCount()), false);
        for (const Vector3Int hole : pose.holes) {
            const Vector3Int at = drop.anchor + hole;
            if (!_model.InsideRoom(at)) continue;
            const int flat = _model.FlatIndex(at);
            if (std::find(cells.begin(), cells.end(), flat) == cells.end())
                _hole[static_cast<std::size_t>(flat)] = true;
        }
    }

    const LevelProblem& _problem;
    // The data of each item, by id.
    std::span<const ItemData* const> _items;
    const GridModel& _model;
    std::vector<bool> _keptClear;
    std::vector<int> _owner;
    std::vector<int> _tops;
    // Per item: it hangs on a wall.
    std::vector<bool> _hangs;
    std::vector<bool> _hole;
    std::vector<std::pair<int, int>> _placed;
};

}  // namespace

bool MeasureTarget::Contains(const LevelMeasures& measures, int items) const noexcept {
    return items >= minItems && items <= maxItems && decisions.Contains(measures.decisions) &&
           doom.Contains(measures.firstDropDoom) && difficulty.Contains(measures.Difficulty()) &&
           (measures.needs & needs) == needs && std::popcount(measures.needs) >= minNeeded;
}

std::vector<bool> LevelGenerator::KeptClear(Vector3Int roomSize,
                                            const std::vector<InitialObject>& fixedObjects) {
    const GridModel model(roomSize);
    std::vector<bool> clear(static_cast<std::size_t>(model.CellCount()), false);
    for (const InitialObject& object : fixedObjects) {
        if (object.HasVolume) continue;
        for (const Vector3Int cell : object.GridIndexes) {
            // One step into the room from the wall the opening is in.
            if (cell.x == 0 && model.InsideRoom({1, cell.y, cell.z}))
                clear[static_cast<std::size_t>(model.FlatIndex({1, cell.y, cell.z}))] = true;
            if (cell.z == 0 && model.InsideRoom({cell.x, cell.y, 1}))
                clear[static_cast<std::size_t>(model.FlatIndex({cell.x, cell.y, 1}))] = true;
        }
    }
    // An opening's own cells are taken anyway; a wall cell of another object is not in front.
    for (const InitialObject& object : fixedObjects) {
        for (const Vector3Int cell : object.GridIndexes) {
            if (model.InsideRoom(cell))
                clear[static_cast<std::size_t>(model.FlatIndex(cell))] = false;
        }
    }
    return clear;
}

std::optional<LevelGenerator::Level> LevelGenerator::Generate(
    Vector3Int roomSize, const std::vector<InitialObject>& fixedObjects,
    std::span<const Piece> pool, const Options& options) {
    const GridModel model = GridModel::ForRoom(roomSize, fixedObjects);
    const std::vector<bool> keptClear = KeptClear(roomSize, fixedObjects);
    // One item per copy of each piece; the furnishing problem holds them all.
    std::vector<const ItemData*> items;
    std::vector<int> pieceOf;
    for (std::size_t piece = 0; piece < pool.size(); ++piece) {
        if (pool[piece].item == nullptr) continue;
        for (int copy = 0; copy < pool[piece].copies; ++copy) {
            items.push_back(pool[piece].item);
            pieceOf.push_back(static_cast<int>(piece));
        }
    }
    const LevelProblem furnishingProblem = LevelProblem::Build(model, items);
    const MeasureTarget& band = options.band;

    for (int attempt = 0; attempt < options.attempts; ++attempt) {
        std::mt19937_64 random(options.seed * 1000003ULL + static_cast<std::uint64_t>(attempt));
        // Largest first, with equal sizes in a seeded order, and some pieces sat out so that
        // attempts furnish differently.
        std::vector<int> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        std::bernoulli_distribution sitOut(0.15);
        std::erase_if(order, [&](int) { return sitOut(random); });
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Volume(*items[static_cast<std::size_t>(a)]) >
                   Volume(*items[static_cast<std::size_t>(b)]);
        });
        Furnishing furnishing(furnishingProblem, items, keptClear);
        for (const int item : order) furnishing.Place(item, random);
        const auto& placed = furnishing.Placed();

        // Grow the level from the arrangement, largest pieces first.
        std::vector<const ItemData*> levelItems;
        Level level;
        level.attempt = attempt;
        for (const auto& [item, candidate] : placed) {
            levelItems.push_back(items[static_cast<std::size_t>(item)]);
            level.pieces.push_back(pieceOf[static_cast<std::size_t>(item)]);
            const auto count = static_cast<int>(levelItems.size());
            if (count < band.minItems) continue;
            if (count > band.maxItems) break;
            const LevelProblem problem = LevelProblem::Build(model, levelItems);
            const SolveResult proof = LevelSolver(problem, {2'000'000, 1}).Solve();
            if (proof.outcome != SolveOutcome::Solved) break;
            // The arrangement's drops, found again among this problem's candidates.
            level.arrangement.clear();
            for (std::size_t id = 0; id < level.pieces.size(); ++id) {
                const auto [source, sourceCandidate] = placed[id];
                const auto cells = furnishingProblem.Cells(source, sourceCandidate);
                const auto& own = problem.Items()[id].candidates;
                int match = -1;
                for (int c = 0; c < static_cast<int>(own.size()) && match < 0; ++c) {
                    const auto mine = problem.Cells(static_cast<int>(id), c);
                    if (std::equal(mine.begin(), mine.end(), cells.begin())) match = c;
                }
                level.arrangement.push_back(match);
            }
            level.fill = LevelFill::Of(problem, level.arrangement);
            level.measures = LevelMeasures::Of(problem, options.playOuts, options.measureSeed);
            if (options.onMeasured) options.onMeasured(level);
            if (band.Contains(level.measures, count)) return level;
            // More pieces only make it harder.
            if (level.measures.decisions > band.decisions.high &&
                level.measures.Difficulty() > band.difficulty.high)
                break;
        }
    }
    return std::nullopt;
}

}  // namespace game
