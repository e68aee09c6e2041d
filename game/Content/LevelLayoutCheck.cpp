/*
 * Looks for layout mistakes in rooms and levels and returns each as a formatted message naming the
 * file and the place in it. The wall check compares the wall cells that a room's look draws
 * something over with the cells its fixed objects take. The storage check holds each item's place
 * on the platform against the platform's edge and against the items before it, for both ways the
 * item can be turned. Check runs the two in that order; CheckStorage also works alone, as
 * LevelDraft::Build uses it on a database with a single level.
 */
#include "game/Content/LevelLayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Storage/StorageSlot.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

std::string CellsText(const std::vector<Vector3Int>& cells) {
    std::string text;
    for (const Vector3Int& cell : cells)
        text += (text.empty() ? "" : ", ") + ContentText::Cell(cell);
    return text;
}

struct Box {
    Vector3 min;
    Vector3 max;
};

// The box a shape fills once turned, as its turned corners bound it.
Box BoundsOf(const engine::MeshShape& shape) {
    const engine::Quaternion rotation = engine::EulerToQuaternion(shape.rotation);
    // Starts inside out, so that the first corner sets both ends on every axis.
    Box box{Vector3(INFINITY), Vector3(-INFINITY)};
    // The three bits of `corner` pick the side on x, y and z: corner 5, binary 101, is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                           corner & 4 ? 0.5f : -0.5f};
        // The size is applied before the turn, along the shape's own axes, and the position is the
        // middle of the shape.
        const Vector3 point = shape.position + rotation * (sign * shape.size);
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

// How far [from, to] runs inside [cell, cell + 1].
float Overlap(float from, float to, int cell) {
    // Negative when the two do not meet: [2.25, 2.75] against cell 0 gives 1 - 2.25 = -1.25. The
    // caller therefore tests for more than 0.
    return std::min(to, static_cast<float>(cell + 1)) - std::max(from, static_cast<float>(cell));
}

// The cells of one wall index, along one of the wall's axes, that [from, to] covers: those it
// reaches well into, and the one that holds most of a thin shape.
std::vector<int> CoveredIndexes(float from, float to, int count) {
    std::vector<int> indexes;
    for (int index = 0; index < count; ++index) {
        const float overlap = Overlap(from, to, index);
        // The second test is for shapes too thin to pass the first. One from 1.25 to 1.5 lies
        // wholly in cell 1 and counts there whatever kCellOverlap is; one split evenly, from 0.75
        // to 1.25, counts in both cells. Without the test for more than 0, a shape of no length
        // would count in cells it only touches.
        if (overlap > LevelLayoutCheck::kCellOverlap || (overlap > 0 && overlap >= (to - from) / 2))
            indexes.push_back(index);
    }
    return indexes;
}

enum class Wall { Left, Right };

struct CoveredCell {
    Wall wall;
    bool window;  // a shape of the window part covers it
};

// The wall cells a room's look draws something over, with whether a window covers them. Only
// the room's own furniture and its window count: paint, skirting and floor are the shell.
struct CellOrder {
    // By x, then y, then z. The cells listed in the messages come out in this order too.
    bool operator()(const Vector3Int& a, const Vector3Int& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

std::map<Vector3Int, CoveredCell, CellOrder> CoveredCells(const Look& look, Vector3Int roomSize) {
    std::map<Vector3Int, CoveredCell, CellOrder> cells;
    for (const engine::MeshShape& shape : look.Shapes()) {
        const auto part = static_cast<LookPart>(shape.subMesh);
        // The look part is stored as the shape's sub-mesh number.
        if (part != LookPart::Furniture && part != LookPart::Window) continue;
        const Box box = BoundsOf(shape);
        const auto cover = [&](Vector3Int at, Wall wall) {
            // try_emplace leaves an entry that is already there, so the window mark adds up over
            // shapes in whatever order they come. The corner cells {0, j, 0} lie on both walls and
            // keep the wall that reached them first.
            CoveredCell& cell = cells.try_emplace(at, CoveredCell{wall, false}).first->second;
            cell.window = cell.window || part == LookPart::Window;
        };
        const std::vector<int> rows = CoveredIndexes(box.min.y, box.max.y, roomSize.y);
        // The left wall is the plane x = 0 with i growing towards -x; the right wall is z = 0.
        if (box.max.x >= -LevelLayoutCheck::kWallContact) {
            for (const int k : CoveredIndexes(box.min.z, box.max.z, roomSize.z)) {
                for (const int j : rows) cover({0, j, k}, Wall::Left);
            }
        }
        if (box.min.z <= LevelLayoutCheck::kWallContact) {
            // Since i grows towards -x, the ends change sign and swap places: a shape from x =
            // -2.5 to x = -1 runs from 1 to 2.5 in i.
            for (const int i : CoveredIndexes(-box.max.x, -box.min.x, roomSize.x)) {
                for (const int j : rows) cover({i, j, 0}, Wall::Right);
            }
        }
    }
    return cells;
}

// The first object that takes the cell, or null when none does. The pointer leads into `objects`,
// which has to outlive it.
const InitialObject* OwnerOf(const std::vector<InitialObject>& objects, Vector3Int cell) {
    for (const InitialObject& object : objects) {
        if (std::find(object.GridIndexes.begin(), object.GridIndexes.end(), cell) !=
            object.GridIndexes.end()) {
            return &object;
        }
    }
    return nullptr;
}

// Found by pointer, as in IdOf of the level drafts; a set that is not in the table gives an empty
// id.
std::string SetIdOf(const ContentDatabase& content, const LevelsSetData* set) {
    for (const auto& [id, candidate] : content.levelSets) {
        if (candidate.get() == set) return id;
    }
    return "";
}

// Needs an item with data; CheckStorage skips the others before it comes here.
std::string ItemText(std::size_t id, const ItemWithSetName& item) {
    return "item " + std::to_string(id) + " " + ContentText::Quoted(item.ItemData->ItemName());
}

}  // namespace

std::vector<std::string> LevelLayoutCheck::Check(const ContentDatabase& content) {
    std::vector<std::string> errors = CheckWallOpenings(content);
    for (std::string& error : CheckStorage(content)) errors.push_back(std::move(error));
    return errors;
}

std::vector<std::string> LevelLayoutCheck::CheckWallOpenings(const ContentDatabase& content) {
    std::vector<std::string> errors;
    for (const auto& [roomId, room] : content.rooms) {
        const auto look = content.looks.find(room->RoomPrefab());
        // A room whose look is not in the content is passed over, as there are no shapes to
        // compare.
        if (look == content.looks.end()) continue;
        const std::vector<InitialObject> objects = room->InitialInvisibleObjects();
        // Covered cells that no object takes, index 0 for the left wall and 1 for the right.
        std::array<std::vector<Vector3Int>, 2> free;
        std::vector<Vector3Int> solidWindow;
        for (const auto& [cell, covered] : CoveredCells(*look->second, room->RoomSize())) {
            const InitialObject* owner = OwnerOf(objects, cell);
            if (owner == nullptr) {
                free[covered.wall == Wall::Left ? 0 : 1].push_back(cell);
            } else if (covered.window && owner->HasVolume) {
                solidWindow.push_back(cell);
            }
        }
        const std::string file = "rooms/" + roomId + ".json";
        const std::string pointer = "/initialInvisibleObjects";
        // One message for each wall with all its cells, so that a wide window does not give a
        // message per cell.
        for (const Wall wall : {Wall::Left, Wall::Right}) {
            const std::vector<Vector3Int>& cells = free[wall == Wall::Left ? 0 : 1];
            if (cells.empty()) continue;
            errors.push_back(engine::JsonReader::FormatError(
                file, pointer,
                "look " + ContentText::Quoted(room->RoomPrefab()) +
                    " draws a window, a door or furniture on " +
                    (wall == Wall::Left ? "the left" : "the right") + " wall over cells " +
                    CellsText(cells) +
                    ", which no fixed object takes; wall items would hang over it (a window or "
                    "a door takes its cells as an object without volume)"));
        }
        if (!solidWindow.empty()) {
            errors.push_back(engine::JsonReader::FormatError(
                file, pointer,
                "the window of look " + ContentText::Quoted(room->RoomPrefab()) +
                    " lies over cells " + CellsText(solidWindow) +
                    " of an object with volume, on which items could stand; a window takes its "
                    "cells as an object without volume"));
        }
    }
    return errors;
}

std::vector<std::string> LevelLayoutCheck::CheckStorage(const ContentDatabase& content) {
    std::vector<std::string> errors;
    // A set that several levels share with one cell size is reported once, for the first of them.
    std::set<std::string, std::less<>> seen;
    const auto report = [&](const std::string& key, std::string error) {
        // The key leaves out the level but holds the cell size, so one set used in rooms of
        // different cell sizes is reported once for each size, as its items take up different
        // space there.
        if (seen.insert(key).second) errors.push_back(std::move(error));
    };
    for (const auto& [levelId, level] : content.levels) {
        const LevelsSetData* set = level->DataSetOne().get();
        // Without both a set and a room there are no positions or no cell size to check with.
        if (set == nullptr || level->RoomData() == nullptr) continue;
        const float cellSize = level->RoomData()->CellSize();
        const std::vector<ItemWithSetName>& items = set->Items();
        const std::vector<Vector3>& positions = set->LocalPositionsOnStorage();
        const std::string file = "levelsets/" + SetIdOf(content, set) + ".json";
        const std::string size = ContentText::Number(cellSize);
        const std::string where =
            " in level " + ContentText::Quoted(levelId) + " (cell size " + size + ")";
        // Only items that have a position are checked; a difference between the two counts is not
        // reported here.
        const std::size_t count = std::min(items.size(), positions.size());
        for (std::size_t b = 0; b < count; ++b) {
            if (items[b].ItemData == nullptr) continue;
            // An item may stand as authored or turned, so both of its slots have to hold.
            const std::array<StorageSlot, 2> slotsB =
                StorageSlot::BothWays(positions[b], items[b].ItemData->GridSize(), cellSize);
            const std::string pointer = "/localPositionsOnStorage/" + std::to_string(b);
            for (const StorageSlot& slot : slotsB) {
                if (slot.OnPlatform()) continue;
                report(file + size + pointer,
                       engine::JsonReader::FormatError(
                           file, pointer,
                           ItemText(b, items[b]) + " reaches past the storage platform's edge" +
                               where));
                // One slot over the edge is enough; the other would give the same message.
                break;
            }
            // Only earlier items, so each pair is tested once and reported at the position of the
            // later one.
            for (std::size_t a = 0; a < b; ++a) {
                if (items[a].ItemData == nullptr) continue;
                const std::array<StorageSlot, 2> slotsA =
                    StorageSlot::BothWays(positions[a], items[a].ItemData->GridSize(), cellSize);
                // Tests all four pairings of the two ways each item can stand; a single overlap is
                // enough.
                const bool overlap =
                    std::any_of(slotsA.begin(), slotsA.end(), [&](const StorageSlot& s) {
                        return StorageSlot::Overlapping(s, slotsB[0]) ||
                               StorageSlot::Overlapping(s, slotsB[1]);
                    });
                if (!overlap) continue;
                // The key also names the earlier item, so an item that overlaps two others is
                // reported for both, and apart from its report about the edge.
                report(file + size + pointer + "/" + std::to_string(a),
                       engine::JsonReader::FormatError(file, pointer,
                                                       ItemText(b, items[b]) + " overlaps " +
                                                           ItemText(a, items[a]) +
                                                           " on the storage platform" + where +
                                                           ", as authored or turned (an item sent "
                                                           "back from the other wall returns "
                                                           "turned)"));
            }
        }
    }
    return errors;
}

}  // namespace game
