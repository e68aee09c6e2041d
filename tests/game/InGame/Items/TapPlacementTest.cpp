#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using decoration_test::DecorationSceneTest;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

// Where an item ended up: its cells, its anchor and its turn, or nowhere.
struct Landing {
    bool placed{false};
    std::vector<Vector3Int> cells;
    Vector3Int anchor{0};
    bool flipped{false};
    bool operator==(const Landing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Landing& landing) {
    if (!landing.placed) return out << "in storage";
    out << "anchor " << landing.anchor.x << "," << landing.anchor.y << "," << landing.anchor.z
        << (landing.flipped ? " turned" : "") << " cells";
    for (const Vector3Int cell : landing.cells) out << " " << cell.x << cell.y << cell.z;
    return out;
}

struct TapCase {
    std::string name;
    std::string level;
    int item;
    Vector3Int cube;
    GridSide side;
    bool turned;
};

class TapPlacement : public DecorationSceneTest, public testing::WithParamInterface<TapCase> {
protected:
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
    [[nodiscard]] Landing LandingOf(const ItemMovement& item) const {
        Landing landing;
        const auto& onGrid = GridManager::instance()->ItemsOnGrid();
        const auto found = onGrid.find(item.Id());
        if (!item.Placed() || found == onGrid.end()) return landing;
        landing.placed = true;
        for (const GridCube* cube : *found->second) landing.cells.push_back(cube->Indexes());
        std::sort(landing.cells.begin(), landing.cells.end(), [](Vector3Int a, Vector3Int b) {
            return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        });
        landing.anchor = item.PlacedGridCubeIndexes();
        landing.flipped = item.PlacedFlipped();
        return landing;
    }
    // Where a tap on the face of `cube` is: the tap's ray goes through the point itself.
    [[nodiscard]] static Vector2 TapPointFor(Vector3Int cube, GridSide side) {
        return Vector2(engine::Camera::Main()->WorldToScreenPoint(FacePoint(cube, side)));
    }
    // Holds a dragged wall item in the other wall's floor zone until it turns.
    void TurnWhileDragging(const ItemMovement& item) {
        const RoomData& room = *GridManager::instance()->CurrentRoomData();
        const float width = room.CellSize() * static_cast<float>(room.RoomSize().x);
        const float depth = room.CellSize() * static_cast<float>(room.RoomSize().z);
        const bool toRight = item.CurrentCanPlaceOptions() == CanPlaceOptions::LeftWall;
        const Vector3 zone = toRight ? Vector3{-width * 0.8f, 0.0f, depth * 0.1f}
                                     : Vector3{-width * 0.1f, 0.0f, depth * 0.8f};
        const Vector2 at = ScreenForFloorPoint(zone, item.CurrentCanPlaceOptions());
        const bool before = item.Flipped();
        for (int frame = 0; frame < 120 && item.Flipped() == before; ++frame) Move(at);
        ASSERT_NE(item.Flipped(), before);
    }
};

// The same cell reached by a tap and by a drag gives the same cells: the anchor pushed off the
// room's edges and off geometry, tops of fixed objects, both walls.
TEST_P(TapPlacement, LandsOnTheCellsADragToThatCellGives) {
    const TapCase& c = GetParam();
    Load(c.level, false, decoration_test::WithLounge());
    ItemMovement& item = Item(c.item);

    Tap(GripOf(item));
    ASSERT_EQ(Controller().SelectedItem(), &item);
    if (c.turned) Controller().TurnSelected();
    Tap(TapPointFor(c.cube, c.side));
    Run(0.6f);
    const Landing byTap = LandingOf(item);
    EXPECT_TRUE(byTap.placed) << "the tap put nothing down";
    EXPECT_EQ(Controller().HeldItem(), nullptr);

    // Back to storage, then the same cell by a drag.
    if (byTap.placed) {
        Tap(GripOf(item));
        Controller().ReturnSelected();
    }
    Run(1.5f);
    ASSERT_FALSE(item.Placed());
    const Vector2 grip = GripOf(item);
    Down(grip);
    if (item.Flipped() != c.turned) TurnWhileDragging(item);
    const Vector2 to = ScreenForFace(c.cube, c.side, item.CurrentCanPlaceOptions());
    const Vector2 from = app.Input().CurrentTouch().position;
    for (int step = 1; step <= 10; ++step)
        Move(glm::mix(from, to, static_cast<float>(step) / 10.0f));
    Run(0.1f);
    Up(to);
    Run(0.6f);
    EXPECT_EQ(LandingOf(item), byTap);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TapPlacement,
    testing::Values(
        TapCase{"SofaPushedOffTheLeftWall", "level_03", 0, {0, 0, 3}, GridSide::Floor, false},
        TapCase{"SpeakerOnTopOfGeometry", "test_lounge", 3, {1, 1, 0}, GridSide::Floor, false},
        TapCase{"TableOnTopOfGeometry", "test_lounge", 1, {0, 1, 0}, GridSide::Floor, false},
        TapCase{"RugInTheFrontCorner", "level_03", 1, {3, 0, 3}, GridSide::Floor, false},
        TapCase{"PaintingHighOnTheLeftWall", "level_02", 3, {0, 2, 2}, GridSide::LeftWall, false},
        TapCase{
            "TapestryTurnedToTheRightWall", "level_03", 2, {0, 2, 0}, GridSide::RightWall, true},
        TapCase{"TallShelfInTheMiddle", "level_02", 2, {1, 0, 1}, GridSide::Floor, false}),
    [](const testing::TestParamInfo<TapCase>& param) { return param.param.name; });

// A tap on an item standing in the room selects it with its cells freed; a tap on the platform
// sends it to storage, and a tap on nothing puts a selected item back where it stood.
TEST_F(DecorationSceneTest, TappedPlacedItemWaitsForTheNextTap) {
    Load("level_02", false);
    ItemMovement& chair = Item(0);
    const auto tap = [&](Vector2 at) {
        Down(at);
        Up(at);
    };
    tap(GripOf(chair));
    tap(Vector2(engine::Camera::Main()->WorldToScreenPoint(FacePoint({1, 0, 1}, GridSide::Floor))));
    Run(0.6f);
    ASSERT_TRUE(chair.Placed());
    log.lines.clear();

    tap(GripOf(chair));
    EXPECT_EQ(Controller().SelectedItem(), &chair);
    EXPECT_FALSE(OnGrid(0));
    EXPECT_TRUE(log.lines.empty());
    // Far up in the sky: on nothing.
    tap({270.0f, 940.0f});
    EXPECT_EQ(log.lines, std::vector<std::string>{"ItemPlaced 0"});
    EXPECT_TRUE(OnGrid(0));
    EXPECT_EQ(Controller().HeldItem(), nullptr);
    Run(0.6f);

    tap(GripOf(chair));
    const engine::Transform* top = app.GetScene().FindObjectOfType<StoragePlatform>()->Storage();
    ASSERT_NE(top, nullptr);
    // A corner of the platform that no item stands on.
    std::optional<Vector2> bare;
    constexpr float corner = StoragePlatform::kPlatformSize * 0.45f;
    for (const Vector3 local : {Vector3{corner, 0.0f, corner}, Vector3{-corner, 0.0f, corner},
                                Vector3{corner, 0.0f, -corner}, Vector3{-corner, 0.0f, -corner}}) {
        const Vector2 at(engine::Camera::Main()->WorldToScreenPoint(top->TransformPoint(local)));
        const auto hit =
            engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay(at), 1000.0f,
                                     LayersManager::instance()->ObstaclesCheckLayers());
        if (!hit || hit->gameObject->GetComponent<ItemMovement>() == nullptr) bare = at;
    }
    ASSERT_TRUE(bare.has_value());
    tap(*bare);
    EXPECT_EQ(log.lines.back(), "ItemReturnedToStorage 0");
    EXPECT_FALSE(chair.Placed());
    EXPECT_FALSE(OnGrid(0));
}

// A drag and a tap mix: a selected item goes along with a drag that starts anywhere.
TEST_F(DecorationSceneTest, DragTakesASelectedItemAlong) {
    Load("level_02", false);
    ItemMovement& chair = Item(0);
    Down(GripOf(chair));
    Up(GripOf(chair));
    ASSERT_EQ(Controller().SelectedItem(), &chair);
    const Vector2 to = ScreenForFace({1, 0, 1}, GridSide::Floor, CanPlaceOptions::Floor);
    const Vector2 from = to + Vector2{0.0f, -80.0f};
    Down(from);
    for (int step = 1; step <= 10; ++step)
        Move(glm::mix(from, to, static_cast<float>(step) / 10.0f));
    EXPECT_EQ(Controller().SelectedItem(), nullptr);
    EXPECT_EQ(Controller().HeldItem(), &chair);
    Up(to);
    EXPECT_TRUE(OnGrid(0));
    EXPECT_EQ(chair.PlacedGridCubeIndexes(), (Vector3Int{1, 0, 1}));
}

}  // namespace
}  // namespace game
