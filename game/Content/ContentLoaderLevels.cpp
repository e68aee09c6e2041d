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

bool FitsRoom(Vector3Int size, Vector3Int roomSize) {
    return size.x <= roomSize.x && size.y <= roomSize.y && size.z <= roomSize.z;
}

// Cells the item takes in the room: its footprint without its holes.
int CellCount(const ItemData& item) {
    return ContentFields::Volume(item.GridSize()) - static_cast<int>(item.Holes().size());
}

// A level's name fits its label in the town view.
std::optional<std::string> ReadLevelName(const JsonReader& level) {
    std::optional<std::string> name = ContentFields::ReadName(level, "levelName");
    if (!name) return name;
    // Characters, not bytes: a UTF-8 character starts with any byte but a continuation byte.
    const auto length = static_cast<std::size_t>(std::count_if(
        name->begin(), name->end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
    if (length > ContentLimits::kMaxLevelNameLength) {
        level.OptionalField("levelName")
            ->Error("must be at most " + std::to_string(ContentLimits::kMaxLevelNameLength) +
                    " characters, found " + std::to_string(length));
        return std::nullopt;
    }
    return name;
}

// Items turn between the walls whenever the player carries them there, so each must fit the room
// both ways, and together they must fit into the cells the room's fixed objects leave free.
// Coverings lie in a floor layer of their own and are counted apart.
void CheckItemsFitRoom(const JsonReader& setReference, const LevelsSetData& set,
                       const RoomData& room, std::string_view roomId) {
    const Vector3Int roomSize = room.RoomSize();
    const std::vector<ItemWithSetName>& items = set.Items();
    // Each item takes at most a room's cells, yet a set may list any number of items.
    long long neededCells = 0;
    long long coveringCells = 0;
    for (std::size_t id = 0; id < items.size(); ++id) {
        const ItemData& item = *items[id].ItemData;
        (item.Covering() ? coveringCells : neededCells) += CellCount(item);
        const Vector3Int size = item.GridSize();
        if (FitsRoom(size, roomSize) && FitsRoom(ContentFields::FlippedSize(size), roomSize))
            continue;
        setReference.Error("item " + std::to_string(id) + " " +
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
        setReference.Error("the items need " + std::to_string(neededCells) + " cells but room " +
                           ContentText::Quoted(roomId) + " has only " + std::to_string(freeCells) +
                           " free");
    }
    if (coveringCells > freeCells) {
        setReference.Error("the coverings need " + std::to_string(coveringCells) +
                           " cells but room " + ContentText::Quoted(roomId) + " has only " +
                           std::to_string(freeCells) + " free");
    }
}

}  // namespace

std::shared_ptr<const LevelData> ContentLoader::ReadLevel(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields(
        {"levelName", "reward", "lightRotation", "roomData", "dataSetOne", "breather"});
    auto level = std::make_shared<LevelData>();
    level->SetLevelName(ReadLevelName(root).value_or(""));
    level->SetReward(ContentFields::ReadAmount(root, "reward", level->Reward()));
    level->SetLightRotation(root.Get<engine::Vector3>("lightRotation", level->LightRotation()));
    level->SetBreather(root.Get<bool>("breather", false));
    // The phases read the level's room unconditionally, so it is required.
    const std::optional<JsonReader> roomReference = root.Field("roomData");
    if (roomReference) {
        level->SetRoomData(Resolve(*roomReference, "room", kRoomsFolder, _result.database.rooms));
    }
    const std::optional<JsonReader> setReference = root.Field("dataSetOne");
    if (setReference) {
        level->SetDataSetOne(
            Resolve(*setReference, "level set", kLevelSetsFolder, _result.database.levelSets));
    }
    if (level->RoomData() && level->DataSetOne()) {
        CheckItemsFitRoom(*setReference, *level->DataSetOne(), *level->RoomData(),
                          roomReference->Value().get_ref<const std::string&>());
    }
    return level;
}

}  // namespace game
