/*
 * Holds authored sizes and a room's cell size to the content limits. Both checks either hand the
 * value back unchanged or report at its field and return nullopt; nothing is clamped into range.
 */
#include "game/Content/ContentLimits.h"

#include <string>

#include "game/Content/ContentText.h"

namespace game {

std::optional<engine::Vector3Int> ContentLimits::CheckSize(const engine::JsonReader& field,
                                                           std::optional<engine::Vector3Int> size) {
    if (!size) return std::nullopt;
    // The lower bound goes first and returns, so a size of 0, 20, 1 gets one report, not two.
    if (size->x < 1 || size->y < 1 || size->z < 1) {
        field.Error("every size must be at least 1, found " + ContentText::Size(*size));
        return std::nullopt;
    }
    if (size->x > kMaxRoomSide || size->y > kMaxRoomSide || size->z > kMaxRoomSide) {
        field.Error("every size must be at most " + std::to_string(kMaxRoomSide) + ", found " +
                    ContentText::Size(*size));
        return std::nullopt;
    }
    return size;
}

std::optional<float> ContentLimits::ReadCellSize(const engine::JsonReader& room) {
    const std::optional<engine::JsonReader> field = room.Field("cellSize");
    if (!field) return std::nullopt;
    const std::optional<float> cellSize = field->As<float>();
    // Both ends are allowed. A value that could not be read skips this test and is returned as
    // nullopt.
    if (cellSize && (*cellSize < kMinCellSize || *cellSize > kMaxCellSize)) {
        field->Error("must be from " + ContentText::Number(kMinCellSize) + " to " +
                     ContentText::Number(kMaxCellSize) + ", found " +
                     ContentText::Number(*cellSize));
        return std::nullopt;
    }
    return cellSize;
}

}  // namespace game
