/*
 * Solves the level for all its items and draws the answer as translucent boxes. The level becomes
 * a LevelProblem, LevelTidiness chooses one candidate per item, and the candidate's flat cell
 * indexes are turned into grid coordinates, whose world positions come from the scene's own grid
 * cubes. The boxes share one renderer and one material, while the returned cells stay grouped by
 * item.
 */
#include "game/Editor/SolutionGhosts.h"

#include <memory>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Shader.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelTidiness.h"
#include "game/Looks/ShapeRenderer.h"

namespace game {
namespace {

constexpr float kGhostAlpha = 0.5f;
// A ghost a little smaller than its cell, so that the cells of one item read as its shape.
constexpr float kGhostFill = 0.9f;

// Colours far apart from one item to the next, by the golden angle round the hue circle.
engine::Color GhostColor(int item) {
    // Hue runs from 0 to 6, one unit per sixth of the circle, and x is the channel that ramps
    // within a sixth. Item 1 has hue 0.381966 * 6 = 2.29 and x = 0.29, so rgb is (0, 1, 0.29);
    // paling then lifts it to about (0.55, 1, 0.68).
    const float hue = std::fmod(static_cast<float>(item) * 0.381966f, 1.0f) * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const engine::Vector3 rgb = hue < 1.0f   ? engine::Vector3{1.0f, x, 0.0f}
                                : hue < 2.0f ? engine::Vector3{x, 1.0f, 0.0f}
                                : hue < 3.0f ? engine::Vector3{0.0f, 1.0f, x}
                                : hue < 4.0f ? engine::Vector3{0.0f, x, 1.0f}
                                : hue < 5.0f ? engine::Vector3{x, 0.0f, 1.0f}
                                             : engine::Vector3{1.0f, 0.0f, x};
    // Pale: a ghost, not a piece of furniture.
    const engine::Vector3 pale = 0.45f * rgb + engine::Vector3{0.55f};
    return {pale.x, pale.y, pale.z, kGhostAlpha};
}

}  // namespace

std::vector<std::vector<engine::Vector3Int>> SolutionGhosts::Place(engine::Scene& scene,
                                                                   const LevelData& level) {
    const GridManager* grid = GridManager::instance();
    if (grid == nullptr || !level.RoomData() || !level.DataSetOne()) return {};
    const LevelProblem problem = LevelProblem::Build(*level.RoomData(), *level.DataSetOne());
    std::vector<int> items(problem.Items().size());
    std::iota(items.begin(), items.end(), 0);
    const SolveResult result =
        LevelTidiness::Tidiest(problem, items, std::vector<int>(items.size(), -1));
    // Every early return comes before the root object is created, so the scene is left as it was.
    if (result.outcome != SolveOutcome::Solved) return {};

    const float c = level.RoomData()->CellSize();
    std::vector<std::vector<engine::Vector3Int>> ghosts(items.size());
    std::vector<engine::MeshShape> shapes;
    for (const int item : items) {
        const int candidate = result.choice[static_cast<std::size_t>(item)];
        // An item without a choice keeps its empty entry, so the result can still be indexed by
        // item.
        if (candidate < 0) continue;
        for (const int index : problem.FlatIndexes(problem.Cells(item, candidate))) {
            const engine::Vector3Int cell = problem.Model().CellAt(index);
            const GridCube* cube = grid->GetGridCube(cell);
            // A cell the grid has no cube for is left out of both the drawing and the result,
            // which keeps the two in step.
            if (cube == nullptr) continue;
            ghosts[static_cast<std::size_t>(item)].push_back(cell);
            engine::MeshShape shape;
            shape.position = cube->transform().Position();
            shape.size = engine::Vector3(c * kGhostFill);
            shape.color = GhostColor(item);
            shapes.push_back(shape);
        }
    }
    auto material = std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), "ghost");
    material->SetRenderQueue(engine::Shader::kOverlayQueue);
    engine::GameObject& root = scene.CreateGameObject("SolutionGhosts");
    ShapeRenderer::Add(scene, root.transform(), "Ghosts", shapes, {material});
    return ghosts;
}

}  // namespace game
