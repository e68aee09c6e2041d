#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/Content/ContentDatabase.h"

namespace engine {
class JsonReader;
}

namespace game {

// Reads the content directory: looks/, items/, levelsets/, rooms/ and levels/ hold one asset per
// JSON file, its id being the file name without ".json" (lowercase_snake); materials.json,
// level_list.json, designs.json and scene.json hold the materials, the level order, the room
// designs and where the main scene puts its cameras and lights.
// References between assets are ids and are resolved here, and every rule the game relies on at run
// time is checked here, so that bad content is stopped by `nook check` instead of failing in play.
class ContentLoader {
public:
    struct Result {
        ContentDatabase database;
        // Every problem found, one line each as "file: /json/pointer: message", the file relative
        // to the content directory. Empty when the content is complete and consistent.
        std::vector<std::string> errors;
    };

    // Loads everything under `contentDir`, going on past problems so that all of them are
    // reported. The database holds only the assets that loaded cleanly together with all they
    // refer to, but for the level list: it is kept when some of its levels failed or are
    // unknown, with their entries empty (null), so that every other level can still be proven.
    // Content with problems never reaches the game. Never throws.
    [[nodiscard]] static Result Load(const std::filesystem::path& contentDir);

private:
    static constexpr std::string_view kLooksFolder = "looks";
    static constexpr std::string_view kItemsFolder = "items";
    static constexpr std::string_view kLevelSetsFolder = "levelsets";
    static constexpr std::string_view kRoomsFolder = "rooms";
    static constexpr std::string_view kLevelsFolder = "levels";
    static constexpr std::string_view kLevelListFile = "level_list.json";
    static constexpr std::string_view kDesignsFile = "designs.json";
    static constexpr std::string_view kMaterialsFile = "materials.json";
    static constexpr std::string_view kSceneFile = "scene.json";

    explicit ContentLoader(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

    void Run();
    // The JSON files of a folder, as content-relative names in sorted order; notes them as present.
    [[nodiscard]] std::vector<std::string> ListFolder(std::string_view folder);
    template <class T>
    void LoadFolder(const std::vector<std::string>& files, ContentDatabase::Table<T>& assets,
                    std::shared_ptr<const T> (ContentLoader::*read)(const engine::JsonReader&));
    // The id of an asset file, or nullopt after a report when its name is none.
    [[nodiscard]] std::optional<std::string> FileId(const std::string& file);
    // Parses one file and runs `read` on it; the asset counts only if the file was clean.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> LoadFile(
        const std::string& file,
        std::shared_ptr<const T> (ContentLoader::*read)(const engine::JsonReader&));
    // Runs `read` on a parsed file; the asset counts only if parsing was clean and reading adds
    // no problem.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> ReadDocument(
        const std::string& file, const nlohmann::json& document, bool parsedCleanly,
        std::shared_ptr<const T> (ContentLoader::*read)(const engine::JsonReader&));
    // Looks made from other looks are read after all the others.
    void LoadLooks(const std::vector<std::string>& files);
    void LoadLevelList();

    [[nodiscard]] std::shared_ptr<const ContentDatabase::Table<MaterialData>> ReadMaterials(
        const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const Look> ReadLook(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const Look> ReadDerivedLook(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const ItemData> ReadItem(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelsSetData> ReadLevelSet(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const RoomData> ReadRoom(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelData> ReadLevel(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelList> ReadLevelList(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const RoomDesignsData> ReadDesigns(
        const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const SceneLayout> ReadScene(const engine::JsonReader& root);

    [[nodiscard]] std::vector<ItemsSet> ReadItemsSets(const engine::JsonReader& item);
    [[nodiscard]] std::vector<ItemWithSetName> ReadLevelSetItems(const engine::JsonReader& set);
    // A room's look names all five materials, a furniture look none.
    [[nodiscard]] std::optional<RoomSurfaceMaterials> ReadSurfaceMaterials(
        const engine::JsonReader& look);
    // The id of a material at `object`'s `key`. Floors and walls are painted, so with
    // `painted` the material must be a RoomSurface one.
    [[nodiscard]] engine::MaterialId ReadMaterialId(const engine::JsonReader& object,
                                                    std::string_view key, bool painted);
    // The id of the look a template field names; a room needs a room's look, an item a
    // furniture look.
    [[nodiscard]] std::optional<std::string> ReadLookId(const engine::JsonReader& object,
                                                        std::string_view key, bool forRoom);
    // The asset named by the id at `reference`. An unknown id is reported; an id whose file
    // exists but failed is not reported again and only marks the current file as failed.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Resolve(const engine::JsonReader& reference,
                                                   std::string_view kind, std::string_view folder,
                                                   const ContentDatabase::Table<T>& assets);

    std::filesystem::path _contentDir;
    Result _result;
    std::set<std::string, std::less<>> _presentFiles;
    // Looks made from another look; they may not be extended in turn.
    std::set<std::string, std::less<>> _derivedLooks;
    // materials.json loaded cleanly, so an unknown material id is a real one.
    bool _materialsLoaded{false};
    // Set when the file being read refers to an asset that failed to load.
    bool _fileRefersToBrokenAsset{false};
};

}  // namespace game
