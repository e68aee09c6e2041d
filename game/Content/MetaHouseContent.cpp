/*
 * Builds the meta house's room data from the house list and the room files, or just reports what
 * is wrong with them. Load and Check both run ReadHouse, which lists the folder, reads the order
 * of the rooms and then reads each listed room's file through LoadRoom. One Reading travels
 * through all the readers, carrying the content they look names up in, the shared error list and a
 * flag for assets that failed elsewhere. Load makes templates only from the entries that survive,
 * so every problem is found before anything is built.
 */
#include "game/Content/MetaHouseContent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/content/ContentNames.h"
#include "engine/content/JsonReader.h"
#include "game/Content/ContentLimits.h"
#include "game/Content/ContentText.h"
#include "game/InGame/Meta/MetaDecorationsTemplate.h"
#include "game/InGame/Meta/MetaRoomTemplate.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"

namespace game {
namespace {

using engine::JsonReader;
using engine::Vector3;
using engine::Vector3Int;

constexpr std::string_view kHouseFile = "meta/house.json";
constexpr std::string_view kRoomsFolder = "meta/rooms";
constexpr std::string_view kLooksFolder = "looks";
constexpr std::string_view kDesignsFile = "designs.json";

// A room file as authored, before anything is built from it.
struct RoomEntry {
    std::string designName;
    float cellSize{1.0f};
    Vector3Int roomSize{1};
    std::vector<MetaDecorationsTemplate::Decoration> decorations;
};

// A room the house lists. Its entry stays empty when the room's file or the house file has a
// problem, and Load then skips it.
struct ListedRoom {
    std::string id;
    std::optional<RoomEntry> entry;
};

// What a check run has to hand: the content the rooms refer to and where problems go.
struct Reading {
    // These are references, so a Reading must not outlive the call that made it.
    const std::filesystem::path& contentDir;
    const ContentDatabase& content;
    std::vector<std::string>& errors;
    // Set while reading a file that refers to an asset whose own file failed: that failure is
    // reported already, and the room is left out without a second line.
    bool refersToBrokenAsset{false};
};

// The error_code overload does not throw; a path that cannot be examined counts as no file.
bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The room's inside in cells around its origin, the middle of the floor: x and z from -size/2
// to size/2, y from 0 to size.y.
bool IsInsideRoom(Vector3 position, Vector3Int roomSize) {
    // For a room of 5 x 3 x 4 cells, x runs from -2.5 to 2.5, y from 0 to 3 and z from -2 to 2,
    // the bounds included.
    const Vector3 half = Vector3(roomSize) * 0.5f;
    return position.x >= -half.x && position.x <= half.x && position.y >= 0.0f &&
           position.y <= static_cast<float>(roomSize.y) && position.z >= -half.z &&
           position.z <= half.z;
}

// Gives the name only if the design table has it, except when the table is empty: then the name
// passes unchecked and the flag makes LoadRoom drop the room.
std::optional<std::string> ReadDesignName(Reading& reading, const JsonReader& room) {
    const std::optional<JsonReader> field = room.Field("designName");
    if (!field) return std::nullopt;
    std::optional<std::string> name = field->As<std::string>();
    if (!name) return std::nullopt;
    const RoomDesignsData& designs = *reading.content.roomDesigns;
    // An empty table means designs.json failed, which is reported on its own.
    if (designs.AllRoomDesigns().empty()) {
        reading.refersToBrokenAsset = true;
        return name;
    }
    if (designs.FindDesign(*name) == nullptr) {
        field->Error("unknown design " + ContentText::Quoted(*name) + " (not in " +
                     std::string(kDesignsFile) + "; names are matched exactly)");
        return std::nullopt;
    }
    return name;
}

// Gives the id of a loaded furniture look. A look that is not loaded has two causes, told apart by
// its file: if the file exists, its own failure caused this and only the flag is set; if not, the
// id itself is wrong and is reported here.
std::optional<std::string> ReadLook(Reading& reading, const JsonReader& decoration) {
    const std::optional<JsonReader> field = decoration.Field("look");
    if (!field) return std::nullopt;
    std::optional<std::string> id = field->As<std::string>();
    if (!id) return std::nullopt;
    // The id becomes part of a file path below, so its form is settled first.
    if (!engine::IsContentId(*id)) {
        field->Error(ContentText::Quoted(*id) + " is not a lowercase_snake id");
        return std::nullopt;
    }
    const std::string file = std::string(kLooksFolder) + "/" + *id + ".json";
    const auto look = reading.content.looks.find(*id);
    if (look == reading.content.looks.end()) {
        if (FileExists(reading.contentDir / file)) {
            reading.refersToBrokenAsset = true;
        } else {
            field->Error("unknown look " + ContentText::Quoted(*id) + " (no file " + file + ")");
        }
        return std::nullopt;
    }
    if (look->second->IsRoomLook()) {
        field->Error("look " + ContentText::Quoted(*id) +
                     " is a room's look; a decoration is a furniture look");
        return std::nullopt;
    }
    return id;
}

std::optional<int> ReadMinLevel(const JsonReader& decoration) {
    const std::optional<JsonReader> field = decoration.Field("minLevel");
    if (!field) return std::nullopt;
    const std::optional<int> level = field->As<int>();
    if (!level) return std::nullopt;
    if (*level < 1 || *level > MetaHouseContent::kMaxMinLevel) {
        field->Error("must be from 1 to " + std::to_string(MetaHouseContent::kMaxMinLevel) +
                     ", found " + std::to_string(*level) + "; a room starts at level 1 and " +
                     "shows nothing new after level " +
                     std::to_string(MetaHouseContent::kMaxMinLevel));
        return std::nullopt;
    }
    return level;
}

// Reads every field before deciding, so that one bad field does not hide the problems of the next.
std::optional<MetaDecorationsTemplate::Decoration> ReadDecoration(
    Reading& reading, const JsonReader& element, std::optional<Vector3Int> roomSize) {
    if (!element.ExpectObject()) return std::nullopt;
    element.ReportUnknownFields({"look", "position", "turn", "minLevel"});
    const std::optional<std::string> look = ReadLook(reading, element);
    const std::optional<Vector3> position = element.Get<Vector3>("position");
    // Without a valid room size there is nothing to measure against, so the test is skipped. A
    // position outside is reported but the decoration is still returned; the added error is what
    // makes LoadRoom refuse the room.
    if (position && roomSize && !IsInsideRoom(*position, *roomSize)) {
        const Vector3 half = Vector3(*roomSize) * 0.5f;
        element.OptionalField("position")
            ->Error("position " + ContentText::Point(*position) + " is outside the " +
                    ContentText::Size(*roomSize) + " room (x from " + ContentText::Number(-half.x) +
                    " to " + ContentText::Number(half.x) + ", y from 0 to " +
                    std::to_string(roomSize->y) + ", z from " + ContentText::Number(-half.z) +
                    " to " + ContentText::Number(half.z) + ")");
    }
    // The turn may be left out and is then 0; the other fields are required.
    const float turn = element.Get<float>("turn", 0.0f);
    const std::optional<int> minLevel = ReadMinLevel(element);
    if (!look || !position || !minLevel) return std::nullopt;
    return MetaDecorationsTemplate::Decoration{*look, *position, turn, *minLevel};
}

std::vector<MetaDecorationsTemplate::Decoration> ReadDecorations(
    Reading& reading, const JsonReader& room, std::optional<Vector3Int> roomSize) {
    std::vector<MetaDecorationsTemplate::Decoration> decorations;
    const std::optional<JsonReader> field = room.Field("decorations");
    if (!field) return decorations;
    // Compared after the loop to tell whether any decoration had a problem.
    const std::size_t errorsBefore = reading.errors.size();
    const std::vector<JsonReader> elements = field->Elements();
    for (const JsonReader& element : elements) {
        if (auto decoration = ReadDecoration(reading, element, roomSize)) {
            decorations.push_back(std::move(*decoration));
        }
    }
    // A decoration with an error may be the very one that fills a level, so the levels are checked
    // only when all of them read without one.
    if (!field->Value().is_array() || reading.errors.size() != errorsBefore) return decorations;
    // Each upgrade is all the player gets for it, so each one up to the last shows something.
    for (int level = 1; level <= MetaHouseContent::kMaxMinLevel; ++level) {
        // With decorations at levels 1, 2, 4, 5 and 6, the loop reports level 3 alone. Several may
        // share a level, and their order in the file does not matter.
        const bool shown = std::any_of(decorations.begin(), decorations.end(),
                                       [&](const auto& d) { return d.minLevel == level; });
        // A decoration left out for its broken look may have been the one for this level, so the
        // gap is not reported.
        if (!shown && !reading.refersToBrokenAsset) {
            field->Error("no decoration appears at level " + std::to_string(level) +
                         "; every level from 1 to " +
                         std::to_string(MetaHouseContent::kMaxMinLevel) +
                         " should show something new");
        }
    }
    return decorations;
}

// Decorations are read even when the name or a size failed, so their problems come out in the same
// run. The result may still hold faulty decorations; LoadRoom decides whether it counts.
std::optional<RoomEntry> ReadRoom(Reading& reading, const JsonReader& root) {
    if (!root.ExpectObject()) return std::nullopt;
    root.ReportUnknownFields({"designName", "cellSize", "roomSize", "decorations"});
    std::optional<std::string> designName = ReadDesignName(reading, root);
    const std::optional<float> cellSize = ContentLimits::ReadCellSize(root);
    std::optional<Vector3Int> roomSize;
    if (const std::optional<JsonReader> field = root.Field("roomSize")) {
        roomSize = ContentLimits::CheckSize(*field, field->As<Vector3Int>());
    }
    std::vector<MetaDecorationsTemplate::Decoration> decorations =
        ReadDecorations(reading, root, roomSize);
    if (!designName || !cellSize || !roomSize) return std::nullopt;
    return RoomEntry{std::move(*designName), *cellSize, *roomSize, std::move(decorations)};
}

// One room file; the room counts only when the file is clean and all it names loaded.
std::optional<RoomEntry> LoadRoom(Reading& reading, const std::string& file) {
    const std::size_t errorsBefore = reading.errors.size();
    const std::optional<nlohmann::json> document =
        JsonReader::ParseFile(reading.contentDir / file, file, reading.errors);
    if (!document) return std::nullopt;
    // The flag belongs to one room: left set, it would drop the rooms read after this one and
    // silence their level checks.
    reading.refersToBrokenAsset = false;
    std::optional<RoomEntry> room = ReadRoom(reading, JsonReader(*document, file, reading.errors));
    // The flag is tested beside the error count because a broken asset adds no line of its own
    // here.
    if (reading.errors.size() != errorsBefore || reading.refersToBrokenAsset) return std::nullopt;
    return room;
}

// The room ids meta/rooms holds a file for, in name order.
std::vector<std::string> ListRoomFiles(Reading& reading) {
    std::vector<std::string> ids;
    std::error_code error;
    // With the error_code a missing folder is reported below as a problem instead of throwing.
    std::filesystem::directory_iterator entries(reading.contentDir / kRoomsFolder, error);
    if (error) {
        reading.errors.push_back(JsonReader::FormatError(kRoomsFolder, "", "folder not found"));
        return ids;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().generic_string();
        // Hidden files are editors' and tools' own business.
        if (!entry.is_regular_file(error) || name.starts_with('.')) continue;
        const std::string file = std::string(kRoomsFolder) + "/" + name;
        const std::string id = entry.path().stem().string();
        // Stray files are reported and left out, while subfolders and hidden files were passed
        // over in silence above.
        if (entry.path().extension() != ".json") {
            reading.errors.push_back(JsonReader::FormatError(
                file, "", "not a .json file; this folder holds rooms only"));
        } else if (!engine::IsContentId(id)) {
            reading.errors.push_back(JsonReader::FormatError(
                file, "",
                "the file name " + ContentText::Quoted(id) + " is not a lowercase_snake id"));
        } else {
            ids.push_back(id);
        }
    }
    // A directory is walked in no fixed order. Sorting makes the reports come out the same each
    // time, and the binary search in ReadHouse depends on it.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The house's rooms in order, each with its entry when its file loaded cleanly.
std::vector<ListedRoom> ReadHouse(Reading& reading) {
    // The folder is listed before the error count is taken, so a stray file there is reported
    // without counting against the house.
    const std::vector<std::string> files = ListRoomFiles(reading);
    std::vector<ListedRoom> rooms;
    const std::size_t errorsBefore = reading.errors.size();
    const std::string houseFile(kHouseFile);
    const std::optional<nlohmann::json> document =
        JsonReader::ParseFile(reading.contentDir / houseFile, houseFile, reading.errors);
    if (!document) return rooms;
    const JsonReader root(*document, houseFile, reading.errors);
    if (!root.ExpectObject()) return rooms;
    root.ReportUnknownFields({"rooms"});
    const std::optional<JsonReader> field = root.Field("rooms");
    if (!field) return rooms;
    const std::vector<JsonReader> elements = field->Elements();
    // The house builds the rooms added later from its first one, so it needs one at least.
    if (field->Value().is_array() && elements.empty()) {
        field->Error("the house needs at least one room");
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const JsonReader& element = elements[i];
        const std::optional<std::string> id = element.As<std::string>();
        if (!id) continue;
        // A search in list order, because rooms keeps the order of the house and is not sorted. A
        // repeated id keeps its first place.
        const auto earlier = std::find_if(rooms.begin(), rooms.end(),
                                          [&](const ListedRoom& room) { return room.id == *id; });
        if (earlier != rooms.end()) {
            element.Error("room " + ContentText::Quoted(*id) + " is already listed at /rooms/" +
                          std::to_string(earlier - rooms.begin()));
            continue;
        }
        if (!std::binary_search(files.begin(), files.end(), *id)) {
            element.Error("unknown room " + ContentText::Quoted(*id) + " (no file " +
                          std::string(kRoomsFolder) + "/" + *id + ".json)");
            continue;
        }
        // The entry is filled in by the loop over the files below.
        rooms.push_back({*id, std::nullopt});
    }
    // As with the level list, a house that is not what its author meant shows nothing; its room
    // files are still checked.
    const bool houseClean = reading.errors.size() == errorsBefore;
    // Going by file rather than by list finds the unlisted rooms too. Each entry is put back at
    // its room's place, so the house's order stands although the files are read in name order.
    for (const std::string& id : files) {
        const std::string file = std::string(kRoomsFolder) + "/" + id + ".json";
        const auto listed = std::find_if(rooms.begin(), rooms.end(),
                                         [&](const ListedRoom& room) { return room.id == id; });
        if (listed != rooms.end()) {
            // The file is read even if the house is not clean, for the sake of its errors; the
            // entry is then thrown away.
            std::optional<RoomEntry> entry = LoadRoom(reading, file);
            if (houseClean) listed->entry = std::move(entry);
        } else if (field->Value().is_array()) {
            // Most likely forgotten in the list, which would drop the room without a word.
            reading.errors.push_back(JsonReader::FormatError(file, "",
                                                             "room " + ContentText::Quoted(id) +
                                                                 " is not listed in " + houseFile +
                                                                 ", so the house never shows it"));
        }
    }
    return rooms;
}

}  // namespace

// Needs looks and content.roomDesigns to be set, since both are dereferenced without a test. Rooms
// with problems are missing from the result while the others are still built, so callers can get
// rooms and errors together.
MetaHouseContent::Result MetaHouseContent::Load(const std::filesystem::path& contentDir,
                                                const ContentDatabase& content,
                                                std::shared_ptr<LookLibrary> looks, int roomLayer) {
    Result result;
    // The readers write straight into the result's error list.
    Reading reading{contentDir, content, result.errors};
    const std::vector<ListedRoom> rooms = ReadHouse(reading);
    const RoomDesignsData& designs = *content.roomDesigns;
    MaterialLibrary& materials = *looks->Materials();
    for (const ListedRoom& listed : rooms) {
        if (!listed.entry) continue;
        // An entry exists only if ReadDesignName found its design, so the lookup of that name
        // below has a result to dereference.
        const RoomEntry& room = *listed.entry;
        // A room starts unpainted, as a level's does; MetaRoom::SetDesign paints its floor and
        // back wall. The side walls are not repainted, so they take the design's paint now.
        const RoomDesign& design = *designs.FindDesign(room.designName);
        // Content loaded by ContentLoader always has the default design.
        const RoomDesign* defaultDesign = designs.FindDesign(RoomDesignsData::DefaultDesignName);
        // Without a default design the room's own one supplies the floor and back wall.
        const RoomDesign& plain = defaultDesign != nullptr ? *defaultDesign : design;
        MetaRoomTemplate::Materials roomMaterials{
            .floor = materials.Get(plain.FloorMaterial),
            .sideWalls = RoomDesignHandler::FullyPainted(materials.Get(design.LeftWallMaterial)),
            .backWall = materials.Get(plain.RightWallMaterial)};
        // The size goes from cells to world units: 5 x 3 x 4 cells of 0.5 make a room of 2.5 x 1.5
        // x 2. Decoration positions are handed over still in cells, with the cell size beside
        // them.
        result.rooms.push_back(std::make_shared<const MetaRoomData>(
            MetaRoomTemplate::Make(Vector3(room.roomSize) * room.cellSize, std::move(roomMaterials),
                                   roomLayer),
            room.designName,
            MetaDecorationsTemplate::Make(room.decorations, room.cellSize, looks)));
    }
    return result;
}

std::vector<std::string> MetaHouseContent::Check(const std::filesystem::path& contentDir,
                                                 const ContentDatabase& content) {
    std::vector<std::string> errors;
    // ReadHouse does all the reporting and Load adds no errors after it, so both give the same
    // list for the same content.
    Reading reading{contentDir, content, errors};
    (void)ReadHouse(reading);
    return errors;
}

}  // namespace game
