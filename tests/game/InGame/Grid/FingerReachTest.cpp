#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Grid/FingerReach.h"
#include "game/InGame/Grid/GridCubeSide.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Solver/LevelSolver.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// A column the room's height at (1, *, 1) in a 3 x 3 x 3 room.
GridModel ColumnRoom() {
    return GridModel::ForRoom({3, 3, 3}, {{true, {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}}}});
}

// The floor cell right behind the column is shown for every floor item. A stool sees the
// column's front only one cell high and reaches over it; a wardrobe three cells high sees the
// whole front, which hides the cell. Beside a column against the left wall, the front hides the
// middle of the stool's cell but not all of it.
TEST(FingerReach, FacesBehindFurnitureAreHiddenByTheFacesShownOnItsFront) {
    const GridModel grid = ColumnRoom();
    const Vector3Int behind{0, 0, 0};
    for (const Vector3Int size : {Vector3Int{1, 1, 1}, Vector3Int{1, 3, 1}}) {
        ASSERT_TRUE(grid.FaceShown(behind, GridSide::Floor, CanPlaceOptions::Floor, size));
    }
    const FingerReach stool(grid, GridSide::Floor, CanPlaceOptions::Floor, {1, 1, 1},
                            RoomView::Forward());
    EXPECT_EQ(stool.TouchPoint(behind), (Vector3{0.5f, 0.0f, 0.5f}));
    const GridModel leftColumn =
        GridModel::ForRoom({4, 3, 4}, {{true, {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}}}});
    const std::optional<Vector3> point =
        FingerReach(leftColumn, GridSide::Floor, CanPlaceOptions::Floor, {1, 1, 1},
                    RoomView::Forward())
            .TouchPoint(behind);
    ASSERT_TRUE(point);
    EXPECT_NE(*point, (Vector3{0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(point->y, 0.0f);
    const FingerReach wardrobe(grid, GridSide::Floor, CanPlaceOptions::Floor, {1, 3, 1},
                               RoomView::Forward());
    EXPECT_FALSE(wardrobe.TouchPoint(behind));
    // In front of the column and on the column's side nothing is in the way.
    EXPECT_EQ(wardrobe.TouchPoint({2, 0, 2}), (Vector3{2.5f, 0.0f, 2.5f}));
    // Not a face of the snap side, or not shown: no point.
    EXPECT_FALSE(wardrobe.TouchPoint({1, 0, 1}));
    EXPECT_FALSE(wardrobe.TouchPoint({0, 1, 0}));
}

// Three wardrobes for the three cells the column leaves free along the right wall and behind
// it: the grid would take them, but no finger reaches the cell behind the column, so the
// solver does not offer it and the level is not solved.
TEST(FingerReach, TheSolverOffersOnlyCellsAFingerReaches) {
    std::vector<InitialObject> objects{{true, {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}}}, {false, {}}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            if ((i == 0 && k <= 1) || (i == 1 && k == 0) || (i == 1 && k == 1)) continue;
            objects.back().GridIndexes.push_back({i, 0, k});
        }
    }
    const auto wardrobe = decoration_test::FloorItem("Wardrobe", {1, 3, 1});
    const std::vector<const ItemData*> items{wardrobe.get(), wardrobe.get(), wardrobe.get()};
    const LevelProblem problem = LevelProblem::Build(GridModel::ForRoom({3, 3, 3}, objects), items);
    for (const auto& candidate : problem.Items()[0].candidates) {
        EXPECT_NE(candidate.cube, (Vector3Int{0, 0, 0}));
    }
    EXPECT_EQ(problem.Items()[0].candidates.size(), 2u);
    EXPECT_EQ(LevelSolver(problem).Solve().outcome, SolveOutcome::Unsolvable);
}

using decoration_test::DecorationSceneTest;
class FingerReachInTheScene : public DecorationSceneTest {};

// The reach is what the touch controller's ray casts find: for items of several shapes held
// in a room around a column, every point the reach gives is where the finger ray meets that
// face first, and the room camera looks as the reach assumes.
TEST_F(FingerReachInTheScene, EveryPointItGivesIsWhereTheFingerRayMeetsTheFace) {
    const std::vector<std::shared_ptr<const ItemData>> items{
        decoration_test::FloorItem("Table", {2, 1, 2}),
        decoration_test::FloorItem("Stool", {1, 1, 1}),
        decoration_test::FloorItem("Wardrobe", {1, 3, 1}),
        std::make_shared<const ItemData>("Picture", Vector3Int{1, 1, 1}, CanPlaceOptions::LeftWall,
                                         true, true, std::vector<Vector3Int>{},
                                         std::vector<Vector3Int>{},
                                         std::vector<ItemsSet>{{"Plain", "rug_plain", ""}})};
    ContentDatabase content = decoration_test::Content();
    decoration_test::AddColumnLevel(content, "test_column", 1, 1, items);
    Load("test_column", false, content);
    const Vector3 forward = engine::Camera::Main()->transform().Forward();
    EXPECT_NEAR(glm::distance(forward, RoomView::Forward()), 0.0f, 1e-4f);

    GridManager& grid = *GridManager::instance();
    const GridModel model = GridModel::ForRoom(grid.CurrentRoomData()->RoomSize(),
                                               grid.CurrentRoomData()->InitialInvisibleObjects());
    int reached = 0;
    int hidden = 0;
    for (int id = 0; id < static_cast<int>(items.size()); ++id) {
        // The faces shown for the item before are faded out and out of the way.
        grid.HideGrid(CanPlaceOptions::All);
        Run(0.5f);
        ItemMovement& item = Item(id);
        app.Events().Execute(ItemEvents::ItemInLevel, id, &item);
        app.Step(decoration_test::kFrame);
        const CanPlaceOptions options = item.CurrentCanPlaceOptions();
        const GridSide side = ItemsMovementManager::GetGridTypeForItem(options);
        const FingerReach reach(model, side, options, item.CurrentGridSize(), RoomView::Forward());
        for (int index = 0; index < model.CellCount(); ++index) {
            const Vector3Int cell = model.CellAt(index);
            if (!model.FaceShown(cell, side, options, item.CurrentGridSize())) continue;
            const std::optional<Vector3> point = reach.TouchPoint(cell);
            if (!point) {
                ++hidden;
                continue;
            }
            ++reached;
            const Vector3 world = FingerReach::WorldPoint(*point, grid.GetRoomCornerPosition(),
                                                          grid.CurrentRoomData()->CellSize());
            std::optional<engine::RaycastHit> hit;
            ASSERT_TRUE(Controller().CheckGridUnderTouch(ScreenForFloorPoint(world, options), hit))
                << item.ItemData()->ItemName() << " " << testing::PrintToString(cell);
            const auto* face = hit->gameObject->GetComponent<GridCubeSide>();
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->GridSide(), side);
            EXPECT_EQ(face->GridCube()->Indexes(), cell)
                << item.ItemData()->ItemName() << " at " << testing::PrintToString(*point);
        }
    }
    EXPECT_GT(reached, 50);
    EXPECT_GT(hidden, 0);
}

}  // namespace
}  // namespace game
