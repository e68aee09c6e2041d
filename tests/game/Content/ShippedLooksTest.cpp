/*
 * Measures the shipped looks against the grid data they stand for, so that what the player sees
 * agrees with what the placing rules allow. Meshes are built at one unit to a cell and reduced to
 * bounding boxes, which are then compared with boxes worked out from item sizes and room cells.
 * Items are measured around a pivot in the middle of their base, rooms from a corner at the
 * origin. The last test needs no shapes and compares the colours of the designs' materials.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/MeshBuilder.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using engine::Bounds;
using engine::Vector3;
using engine::Vector3Int;

// Looks are authored in cells; this much slack covers rounding in the authored numbers.
constexpr float kSlack = 0.02f;

std::string Describe(const Bounds& bounds) {
    const auto text = [](Vector3 v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
               ")";
    };
    return text(bounds.min) + " to " + text(bounds.max);
}

// The box an item of `size` fills around its pivot.
Bounds Footprint(Vector3Int size) {
    // The pivot is in the middle of the base, so only x and z are halved. A size of (2, 1, 3)
    // gives (-1, 0, -1.5) to (1, 1, 1.5).
    const Vector3 s(size);
    return {{-s.x / 2, 0.0f, -s.z / 2}, {s.x / 2, s.y, s.z / 2}};
}

// Bounds that stick out by up to kSlack on any side still count as inside.
bool Inside(const Bounds& inner, const Bounds& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min - kSlack)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max + kSlack));
}

// A flip turns the item a quarter round about its pivot: -90° or +90° about y.
Bounds Flipped(const Bounds& bounds, bool rotateDirectionForward) {
    const float yaw = rotateDirectionForward ? -90.0f : 90.0f;
    return bounds.Transformed(glm::mat4_cast(engine::EulerToQuaternion({0.0f, yaw, 0.0f})));
}

// The surface a flip leaves an item on: one wall becomes the other, whatever else it had.
CanPlaceOptions FlippedOptions(CanPlaceOptions options) {
    // Every other flag is dropped: Floor with LeftWall becomes RightWall alone. The left wall is
    // looked at first, so an item with both wall flags also ends on the right one.
    if (HasFlag(options, CanPlaceOptions::LeftWall)) return CanPlaceOptions::RightWall;
    if (HasFlag(options, CanPlaceOptions::RightWall)) return CanPlaceOptions::LeftWall;
    return options;
}

struct ItemLook {
    std::string item;
    // Not owned. The shipped content is a static that outlives the tests, so the pointer stays
    // valid.
    const ItemData* data;
    std::string look;
};

// An item with three variants gives three entries, which share one ItemData and differ in their
// look.
std::vector<ItemLook> EveryItemSet() {
    std::vector<ItemLook> sets;
    for (const auto& [id, item] : Shipped().database.items) {
        for (const ItemsSet& set : item->ItemsSets())
            sets.push_back({id, item.get(), set.ItemPrefab});
    }
    return sets;
}

class ShippedLooks : public ::testing::Test {
protected:
    LookLibrary looks{Shipped().database};
};

TEST_F(ShippedLooks, EveryItemSetHasAFurnitureLookThatFillsItsFootprint) {
    ASSERT_GE(EveryItemSet().size(), 40u);
    for (const ItemLook& set : EveryItemSet()) {
        SCOPED_TRACE(set.item + " / " + set.look);
        const Look* look = looks.FindLook(set.look);
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->IsRoomLook());
        // At a cell size of 1 the mesh is measured in cells, the same unit as GridSize.
        const auto mesh = looks.FurnitureMesh(set.look, 1.0f);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->TriangleCount(), 0u);
        const Bounds bounds = mesh->GetBounds();
        const Bounds footprint = Footprint(set.data->GridSize());
        EXPECT_TRUE(Inside(bounds, footprint))
            << Describe(bounds) << " is not inside " << Describe(footprint);
        // Something a player can make out in its cells: most of the footprint along one side
        // and a fair part along another (a painting is thin, a rug flat, a lamp slender, but
        // nothing is a speck).
        const Vector3 share = bounds.Size() / footprint.Size();
        // Sorted from largest to smallest, so it does not matter which axis is the thin one. A
        // painting filling 0.9, 0.1 and 0.8 of its footprint becomes 0.9, 0.8, 0.1 and passes; the
        // smallest share is not tested.
        std::vector<float> shares{share.x, share.y, share.z};
        std::sort(shares.begin(), shares.end(), std::greater<>());
        EXPECT_GE(shares[0], 0.6f) << "fills " << share.x << ", " << share.y << ", " << share.z;
        EXPECT_GE(shares[1], 0.25f) << "fills " << share.x << ", " << share.y << ", " << share.z;
    }
}

TEST_F(ShippedLooks, WallItemsLieFlatAgainstTheirWallBothWaysRound) {
    int wallSets = 0;
    for (const ItemLook& set : EveryItemSet()) {
        SCOPED_TRACE(set.item + " / " + set.look);
        const ItemData& item = *set.data;
        const bool onWall = HasFlag(item.CanPlaceOptions(), CanPlaceOptions::LeftWall) ||
                            HasFlag(item.CanPlaceOptions(), CanPlaceOptions::RightWall);
        // Items that can go on the floor as well as on a wall are kept, since they too must touch
        // the wall when hung.
        if (!onWall) continue;
        ++wallSets;
        const Bounds authored = looks.FurnitureMesh(set.look, 1.0f)->GetBounds();
        struct Way {
            const char* name;
            CanPlaceOptions options;
            Vector3Int size;
            Bounds bounds;
        };
        const Vector3Int size = item.GridSize();
        // A quarter turn swaps width and depth, so (3, 1, 2) is checked as (2, 1, 3). An item
        // flush at +x against the left wall must come out flush at -z against the right one.
        const Way ways[] = {{"as authored", item.CanPlaceOptions(), size, authored},
                            {"flipped",
                             FlippedOptions(item.CanPlaceOptions()),
                             {size.z, size.y, size.x},
                             Flipped(authored, item.RotateDirectionForward())}};
        for (const Way& way : ways) {
            const Bounds footprint = Footprint(way.size);
            // The left wall is met along +x, the right wall along -z.
            if (HasFlag(way.options, CanPlaceOptions::LeftWall)) {
                EXPECT_GE(way.bounds.max.x, footprint.max.x - kSlack)
                    << way.name << ": off the left wall, " << Describe(way.bounds);
            }
            if (HasFlag(way.options, CanPlaceOptions::RightWall)) {
                EXPECT_LE(way.bounds.min.z, footprint.min.z + kSlack)
                    << way.name << ": off the right wall, " << Describe(way.bounds);
            }
        }
    }
    // Guards against a pass that proves nothing, should the filter above skip nearly everything.
    EXPECT_GE(wallSets, 10);
}

// A cell (i, j, k) of a room in its look's units, with the corner at the origin.
Bounds CellBox(Vector3Int cell) {
    // x runs the negative way: cell (2, 1, 0) covers x from -3 to -2, y from 1 to 2 and z from 0
    // to 1.
    return {
        {-static_cast<float>(cell.x + 1), static_cast<float>(cell.y), static_cast<float>(cell.z)},
        {-static_cast<float>(cell.x), static_cast<float>(cell.y + 1),
         static_cast<float>(cell.z + 1)}};
}

// Overlapping by more than a sliver on every axis.
bool Overlap(const Bounds& a, const Bounds& b) {
    // The corners of the shared box. Where the two are apart on an axis, high minus low is
    // negative, and where they only touch it is 0. A shape that ends at a cell's face therefore
    // does not count as being in it.
    const Vector3 low = glm::max(a.min, b.min);
    const Vector3 high = glm::min(a.max, b.max);
    return glm::all(glm::greaterThan(high - low, Vector3(0.01f)));
}

// Every shape the look adds to its room, whichever part draws it.
std::vector<Bounds> ShapeBounds(const Look& look) {
    std::vector<Bounds> bounds;
    for (int part = 0; part < kLookPartCount; ++part) {
        for (const engine::MeshShape& shape : look.ShapesAt(1.0f, static_cast<LookPart>(part))) {
            // Each shape is built alone to get a box of its own. One box around the whole room
            // would overlap every cell and hide the empty ones.
            bounds.push_back(engine::MeshBuilder::FromShapes({&shape, 1})->GetBounds());
        }
    }
    return bounds;
}

bool TakenByAFixedObject(const RoomData& room, Vector3Int cell) {
    for (const InitialObject& object : room.InitialInvisibleObjects()) {
        const auto& cells = object.GridIndexes;
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return true;
    }
    return false;
}

TEST_F(ShippedLooks, EveryRoomShowsEachFixedObjectAtItsCells) {
    for (const auto& [id, room] : Shipped().database.rooms) {
        SCOPED_TRACE(id);
        const Look* look = looks.FindLook(room->RoomPrefab());
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->IsRoomLook());
        const std::vector<Bounds> shapes = ShapeBounds(*look);
        for (const InitialObject& object : room->InitialInvisibleObjects()) {
            for (const Vector3Int cell : object.GridIndexes) {
                const Bounds box = CellBox(cell);
                // Each cell is tested separately, so a cupboard two cells high with only its lower
                // half drawn fails at the upper cell.
                EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(),
                                        [&](const Bounds& shape) { return Overlap(shape, box); }))
                    << "nothing shows the fixed object at cell " << cell.x << ", " << cell.y << ", "
                    << cell.z;
            }
        }
    }
}

TEST_F(ShippedLooks, SolidFixedObjectsEndFlushWithTheTopOfTheirCells) {
    int checked = 0;
    for (const auto& [id, room] : Shipped().database.rooms) {
        SCOPED_TRACE(id);
        const std::vector<Bounds> shapes = ShapeBounds(*looks.FindLook(room->RoomPrefab()));
        for (const InitialObject& object : room->InitialInvisibleObjects()) {
            if (!object.HasVolume) continue;
            for (const Vector3Int cell : object.GridIndexes) {
                const Vector3Int above{cell.x, cell.y + 1, cell.z};
                // Items stand on a solid object only where the cell above it is free.
                if (above.y >= room->RoomSize().y || TakenByAFixedObject(*room, above)) continue;
                ++checked;
                const Bounds box = CellBox(cell);
                // Starts at the bottom of the cell, so if nothing is drawn there the height is a
                // whole cell short and the check below fails.
                float top = box.min.y;
                for (const Bounds& shape : shapes) {
                    // The shape's full height is used, not cut off at the cell, so one that rises
                    // too far is noticed.
                    if (Overlap(shape, box)) top = std::max(top, shape.max.y);
                }
                EXPECT_NEAR(top, box.max.y, 0.05f)
                    << "at cell " << cell.x << ", " << cell.y << ", " << cell.z
                    << ": an item standing on it would float or sink";
                // Tighter than the line before on the upper side. For a cell on the floor the top
                // may lie from 0.95 to 1.005, because a surface slightly low shows less than one
                // that cuts into the item on it.
                EXPECT_LE(top, box.max.y + 0.005f);
            }
        }
    }
    EXPECT_GE(checked, 4);
}

TEST(ShippedMaterials, DesignsPaintOverTheDefaultLook) {
    const ContentDatabase& content = Shipped().database;
    const RoomDesign* unpainted = content.roomDesigns->FindDesign("Default");
    ASSERT_NE(unpainted, nullptr);
    struct Surface {
        const char* name;
        // A pointer to member, so that one loop can read the same surface from both the design and
        // the unpainted one.
        engine::MaterialId RoomDesign::*material;
    };
    const Surface surfaces[] = {{"floor", &RoomDesign::FloorMaterial},
                                {"left wall", &RoomDesign::LeftWallMaterial},
                                {"right wall", &RoomDesign::RightWallMaterial}};
    for (const RoomDesign& design : content.roomDesigns->AllRoomDesigns()) {
        for (const Surface& surface : surfaces) {
            SCOPED_TRACE(design.DesignName + " " + surface.name);
            // at() throws for a material id that is not in the content, which fails the test
            // instead of comparing against nothing.
            const MaterialData& paint = *content.materials.at(design.*surface.material);
            const MaterialData& before = *content.materials.at(unpainted->*surface.material);
            // Putting a design on shows its base: the room must not change colour until painted.
            EXPECT_EQ(paint.BaseColor, before.Color);
            // The unpainted material must have the same colour before and after painting, so
            // painting it on changes nothing.
            EXPECT_EQ(before.BaseColor, before.Color);
        }
    }
}

}  // namespace
}  // namespace game
