/*
 * Checks which grid cells an item finds beneath itself. The handler searches a box derived from
 * the item's collider during a physics step, filters it by layer mask and leaves the result in
 * FloorCells. Tests therefore create the item and the cells, call app.Step once and only then read
 * the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "game/InGame/Grid/GridCell.h"
#include "game/InGame/Items/ItemsGridCheckHandler.h"

namespace game {
namespace {

constexpr int kGridLayer = 10;
constexpr int kOtherLayer = 3;
// A little over one physics step, so that exactly one runs.
constexpr float kPhysicsStep = 0.025f;

struct ItemsGridCheckHandlerTest : ::testing::Test {
    engine::Application app;
    // Refers into app, so app has to be declared first.
    engine::Scene& scene{app.GetScene()};

    // An item at (0, 0.5, 0) whose 1 x 0.5 x 1 box sits on its pivot: the cells are looked for in
    // y 0.3 .. 0.8 (0.2 lower than the box) and x, z -0.5 .. 0.5.
    ItemsGridCheckHandler& MakeItem() {
        const engine::Template prefab = [](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateGameObject("item");
            root.transform().SetPosition({0.0f, 0.5f, 0.0f});
            auto& box = root.AddComponent<engine::BoxCollider>();
            box.SetCenter({0.0f, 0.25f, 0.0f});
            box.SetSize({1.0f, 0.5f, 1.0f});
            root.AddComponent<ItemsGridCheckHandler>().SetGridMask(
                engine::LayerMask::FromLayers({kGridLayer}));
            return root;
        };
        return *scene.Instantiate(prefab).GetComponent<ItemsGridCheckHandler>();
    }
    // A thin cell collider centred at `at`, with its GridCell on the collider's object or on a
    // parent of it; or a bare collider without any.
    enum class CellOn { Collider, Parent, Nowhere };
    // Returns the cell to look for in the results, or null for Nowhere, where a collider exists
    // but there is nothing to find.
    GridCell* MakeCell(const std::string& name, engine::Vector3 at, int layer, CellOn cellOn) {
        engine::GameObject& holder = scene.CreateGameObject(name);
        holder.transform().SetPosition(at);
        engine::GameObject& collider =
            cellOn == CellOn::Parent
                ? scene.CreateGameObject(name + " collider", &holder.transform())
                : holder;
        // The layer goes on the object with the collider. For CellOn::Parent the holder keeps its
        // own layer, so the mask has to be matched against the collider and not against the
        // GridCell's object.
        collider.SetLayer(layer);
        collider.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.1f, 0.4f});
        if (cellOn == CellOn::Nowhere) return nullptr;
        return &holder.AddComponent<GridCell>();
    }
};

TEST_F(ItemsGridCheckHandlerTest, FindsTheGridCellsJustBelowTheItem) {
    ItemsGridCheckHandler& item = MakeItem();
    // Spans y 0.35 to 0.45. The item's own box starts at 0.5, so this cell is found only because
    // the search is lowered by 0.2.
    GridCell* below = MakeCell("below", {0.2f, 0.4f, 0.2f}, kGridLayer, CellOn::Collider);
    GridCell* viaParent = MakeCell("via parent", {-0.2f, 0.4f, -0.2f}, kGridLayer, CellOn::Parent);
    GridCell* otherLayer =
        MakeCell("other layer", {0.0f, 0.4f, 0.0f}, kOtherLayer, CellOn::Collider);
    MakeCell("no cell", {0.0f, 0.4f, 0.3f}, kGridLayer, CellOn::Nowhere);
    // Spans y 0.05 to 0.15, under the search's lower edge at 0.3.
    GridCell* tooLow = MakeCell("too low", {0.0f, 0.1f, 0.0f}, kGridLayer, CellOn::Collider);

    app.Step(kPhysicsStep);
    const std::vector<GridCell*>& found = item.FloorCells();
    auto has = [&](GridCell* cell) {
        return std::find(found.begin(), found.end(), cell) != found.end();
    };
    // The collider without a GridCell adds no entry, not even a null one.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(has(below));
    EXPECT_TRUE(has(viaParent));
    EXPECT_FALSE(has(otherLayer));
    EXPECT_FALSE(has(tooLow)) << "0.2 lower than the box, no further";
}

TEST_F(ItemsGridCheckHandlerTest, TheItemsTurnAndScaleAreNotApplied) {
    ItemsGridCheckHandler& item = MakeItem();
    item.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    item.transform().SetLocalScale(engine::Vector3(3.0f));
    // Spans x 0.8 to 1.2. The unscaled search ends at 0.5, while three times the size would reach
    // 1.5 and take it in.
    MakeCell("inside if scaled", {1.0f, 0.4f, 0.0f}, kGridLayer, CellOn::Collider);
    GridCell* inside = MakeCell("inside", {0.3f, 0.4f, 0.0f}, kGridLayer, CellOn::Collider);

    app.Step(kPhysicsStep);
    EXPECT_EQ(item.FloorCells(), std::vector<GridCell*>{inside});
}

TEST_F(ItemsGridCheckHandlerTest, KeepsAtMostSixteenAndRefreshesEachStep) {
    ItemsGridCheckHandler& item = MakeItem();
    std::vector<GridCell*> cells;
    // All twenty overlap the search completely, so only the limit can keep four of them out. Which
    // sixteen remain is left open.
    for (int i = 0; i < 20; ++i) {
        cells.push_back(
            MakeCell("cell" + std::to_string(i), {0.0f, 0.4f, 0.0f}, kGridLayer, CellOn::Collider));
    }
    app.Step(kPhysicsStep);
    EXPECT_EQ(item.FloorCells().size(), 16u);

    // Moves the search to x 4.5 to 5.5, far from the cells. The old sixteen have to be dropped,
    // not kept until new ones replace them.
    item.transform().SetPosition({5.0f, 0.5f, 0.0f});
    app.Step(kPhysicsStep);
    EXPECT_TRUE(item.FloorCells().empty()) << "a fresh look every physics step";
}

}  // namespace
}  // namespace game
