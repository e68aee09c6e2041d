/*
 * Builds a LevelData from one parsed level file, linking it to its room and level set by id. Both
 * are looked up in the loader's database, so rooms and level sets must be loaded before levels.
 * Once both are found, LevelRoomFit judges them together. Problems are recorded as errors while
 * reading continues.
 */
#include "game/Content/ContentLoader.h"

#include "engine/content/JsonReader.h"
#include "game/Content/ContentFields.h"
#include "game/Content/ContentLimits.h"
#include "game/Content/LevelRoomFit.h"

namespace game {
namespace {

using engine::JsonReader;

// A level's name fits its label in the town view.
std::optional<std::string> ReadLevelName(const JsonReader& level) {
    std::optional<std::string> name = ContentFields::ReadName(level, "levelName");
    if (!name) return name;
    const std::size_t length = LevelRoomFit::Characters(*name);
    if (length > ContentLimits::kMaxLevelNameLength) {
        level.OptionalField("levelName")
            ->Error("must be at most " + std::to_string(ContentLimits::kMaxLevelNameLength) +
                    " characters, found " + std::to_string(length));
        // ReadLevel turns this into an empty name; the error reported above is what rejects the
        // level.
        return std::nullopt;
    }
    return name;
}

}  // namespace

std::shared_ptr<const LevelData> ContentLoader::ReadLevel(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields(
        {"levelName", "reward", "lightRotation", "roomData", "dataSetOne", "breather"});
    auto level = std::make_shared<LevelData>();
    level->SetLevelName(ReadLevelName(root).value_or(""));
    // The fresh level's own reward is the fallback, so the default stays defined in LevelData
    // alone; the light rotation works likewise.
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
    // Either pointer is null when its id did not resolve, and then there is no pair to compare. A
    // resolved room also means that roomReference is set and holds a string, which get_ref relies
    // on.
    if (level->RoomData() && level->DataSetOne()) {
        for (const std::string& problem :
             LevelRoomFit::Problems(*level->DataSetOne(), *level->RoomData(),
                                    roomReference->Value().get_ref<const std::string&>()))
            setReference->Error(problem);
    }
    return level;
}

}  // namespace game
