/*
 * Reads one room file into a read-only RoomData, together with the cells that fixed objects take
 * from the start. ReadRoom goes through all the fields before it decides whether a room can be
 * built, so one pass reports mistakes in several of them. The room size has to be read before the
 * objects, because their cells are checked against it.
 */
#include "game/Content/ContentLoader.h"

#include <algorithm>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentLimits.h"
#include "game/Content/ContentText.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3Int;

// The upper bounds are exclusive: a 4x3x4 room holds the cells (0, 0, 0) to (3, 2, 3).
bool IsInsideRoom(Vector3Int cell, Vector3Int roomSize) {
    return cell.x >= 0 && cell.x < roomSize.x && cell.y >= 0 && cell.y < roomSize.y &&
           cell.z >= 0 && cell.z < roomSize.z;
}

// Without a room size the bounds check is skipped, but repeated cells are still found. Cells that
// are outside or already taken are reported and dropped, so the cells kept are distinct across all
// objects.
std::vector<InitialObject> ReadInitialObjects(const JsonReader& room,
                                              std::optional<Vector3Int> roomSize) {
    std::vector<InitialObject> objects;
    const std::optional<JsonReader> field = room.OptionalField("initialInvisibleObjects");
    if (!field) return objects;
    for (const JsonReader& element : field->Elements()) {
        if (!element.ExpectObject()) continue;
        element.ReportUnknownFields({"hasVolume", "gridIndexes"});
        InitialObject object;
        object.HasVolume = element.Get<bool>("hasVolume").value_or(false);
        if (const std::optional<JsonReader> indexes = element.Field("gridIndexes")) {
            for (const JsonReader& index : indexes->Elements()) {
                const std::optional<Vector3Int> cell = index.As<Vector3Int>();
                if (!cell) continue;
                if (roomSize && !IsInsideRoom(*cell, *roomSize)) {
                    index.Error("cell " + ContentText::Cell(*cell) + " is outside the " +
                                ContentText::Size(*roomSize) + " room");
                    continue;
                }
                // Tests the current cell against one object. It serves both the object being
                // built, which is not in the list yet, and the finished ones before it. If objects
                // 0 and 1 both list (1, 0, 2), the cell stays with object 0 and the second mention
                // is reported.
                const auto takenBy = [&](const InitialObject& other) {
                    return std::find(other.GridIndexes.begin(), other.GridIndexes.end(), *cell) !=
                           other.GridIndexes.end();
                };
                if (takenBy(object)) {
                    index.Error("cell " + ContentText::Cell(*cell) + " is listed twice");
                } else if (const auto owner = std::find_if(objects.begin(), objects.end(), takenBy);
                           owner != objects.end()) {
                    index.Error("cell " + ContentText::Cell(*cell) +
                                " is already taken by object " +
                                std::to_string(owner - objects.begin()));
                } else {
                    // Only free cells are kept: a long broken list costs no more than the room.
                    object.GridIndexes.push_back(*cell);
                }
            }
        }
        // The object is kept even when none of its cells were.
        objects.push_back(std::move(object));
    }
    return objects;
}

}  // namespace

std::shared_ptr<const RoomData> ContentLoader::ReadRoom(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"isSpecialRoom", "specialRoomBackgroundColor", "roomPrefab",
                              "cellSize", "roomSize", "initialInvisibleObjects"});
    const bool isSpecialRoom = root.Get<bool>("isSpecialRoom", false);
    // Only a special room shows its own background, so only there is the colour required.
    const engine::Color background =
        isSpecialRoom
            ? root.Get<engine::Color>("specialRoomBackgroundColor").value_or(engine::Color{})
            : root.Get<engine::Color>("specialRoomBackgroundColor", engine::Color{});
    const std::optional<std::string> roomPrefab = ReadLookId(root, "roomPrefab", true);
    const std::optional<float> cellSize = ContentLimits::ReadCellSize(root);
    const std::optional<Vector3Int> roomSize = ContentFields::ReadSize(root, "roomSize");
    std::vector<InitialObject> objects = ReadInitialObjects(root, roomSize);
    // This test comes last on purpose: returning earlier would hide mistakes in the fields after
    // the first bad one. Bad objects alone do not stop the room from being built.
    if (!roomPrefab || !cellSize || !roomSize) return nullptr;
    return std::make_shared<const RoomData>(isSpecialRoom, background, *roomPrefab, *cellSize,
                                            *roomSize, std::move(objects));
}

}  // namespace game
