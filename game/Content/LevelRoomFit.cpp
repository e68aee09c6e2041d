#include "game/Content/LevelRoomFit.h"

#include <algorithm>

#include "game/Content/ContentFields.h"
#include "game/Content/ContentText.h"

namespace game {
namespace {

using engine::Vector3Int;

bool FitsRoom(Vector3Int size, Vector3Int roomSize) {
    return size.x <= roomSize.x && size.y <= roomSize.y && size.z <= roomSize.z;
}

// Cells the item takes in the room: its footprint without its holes.
int CellCount(const ItemData& item) {
    return ContentFields::Volume(item.GridSize()) - static_cast<int>(item.Holes().size());
}

}  // namespace

std::vector<std::string> LevelRoomFit::Problems(const LevelsSetData& set, const RoomData& room,
                                                std::string_view roomId) {
    std::vector<std::string> problems;
    const Vector3Int roomSize = room.RoomSize();
    const std::vector<ItemWithSetName>& items = set.Items();
    // Each item takes at most a room's cells, yet a set may list any number of items.
    long long neededCells = 0;
    // Coverings lie in a floor layer of their own and are counted apart.
    long long coveringCells = 0;
    for (std::size_t id = 0; id < items.size(); ++id) {
        const ItemData& item = *items[id].ItemData;
        (item.Covering() ? coveringCells : neededCells) += CellCount(item);
        const Vector3Int size = item.GridSize();
        if (FitsRoom(size, roomSize) && FitsRoom(ContentFields::FlippedSize(size), roomSize))
            continue;
        problems.push_back("item " + std::to_string(id) + " " +
                           ContentText::Quoted(item.ItemName()) + " (" + ContentText::Size(size) +
                           ") does not fit the " + ContentText::Size(roomSize) + " room " +
                           ContentText::Quoted(roomId) +
                           " both ways round; items turn between the walls");
    }
    int takenCells = 0;
    for (const InitialObject& object : room.InitialInvisibleObjects()) {
        takenCells += static_cast<int>(object.GridIndexes.size());
    }
    const long long freeCells = ContentFields::Volume(roomSize) - takenCells;
    if (neededCells > freeCells) {
        problems.push_back("the items need " + std::to_string(neededCells) + " cells but room " +
                           ContentText::Quoted(roomId) + " has only " + std::to_string(freeCells) +
                           " free");
    }
    if (coveringCells > freeCells) {
        problems.push_back("the coverings need " + std::to_string(coveringCells) +
                           " cells but room " + ContentText::Quoted(roomId) + " has only " +
                           std::to_string(freeCells) + " free");
    }
    return problems;
}

std::size_t LevelRoomFit::Characters(std::string_view text) {
    // A UTF-8 character starts with any byte but a continuation byte.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace game
