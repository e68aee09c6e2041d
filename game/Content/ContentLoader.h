#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonReader.h"
#include "game/Content/ContentDatabase.h"

namespace game {

// Reads the content directory: items/, levelsets/, rooms/ and levels/ hold one asset per JSON
// file, its id being the file name without ".json" (lowercase_snake); level_list.json and
// designs.json hold the level order and the room designs. References between assets are ids
// and are resolved here, and every rule the game relies on at run time is checked here, so that
// bad content is stopped by `nook check` instead of failing in play.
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
    // refer to. Never throws.
    [[nodiscard]] static Result Load(const std::filesystem::path& contentDir);

private:
    explicit ContentLoader(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

    void Run();
    // The JSON files of a folder, as content-relative names in sorted order; notes them as present.
    [[nodiscard]] std::vector<std::string> ListFolder(std::string_view folder);
    template <class T>
    void LoadFolder(const std::vector<std::string>& files, ContentDatabase::Table<T>& assets,
                    std::shared_ptr<const T> (ContentLoader::*read)(const engine::JsonReader&));
    // Parses one file and runs `read` on it; the asset counts only if the file was clean.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> LoadFile(
        const std::string& file,
        std::shared_ptr<const T> (ContentLoader::*read)(const engine::JsonReader&));

    [[nodiscard]] std::shared_ptr<const ItemData> ReadItem(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelsSetData> ReadLevelSet(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const RoomData> ReadRoom(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelData> ReadLevel(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const LevelList> ReadLevelList(const engine::JsonReader& root);
    [[nodiscard]] std::shared_ptr<const RoomDesignsData> ReadDesigns(
        const engine::JsonReader& root);

    [[nodiscard]] std::vector<ItemWithSetName> ReadLevelSetItems(const engine::JsonReader& set);
    // The asset named by the id at `reference`. An unknown id is reported; an id whose file
    // exists but failed is not reported again and only marks the current file as failed.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Resolve(const engine::JsonReader& reference,
                                                   std::string_view kind, std::string_view folder,
                                                   const ContentDatabase::Table<T>& assets);

    std::filesystem::path _contentDir;
    Result _result;
    std::set<std::string, std::less<>> _presentFiles;
    // Set when the file being read refers to an asset that failed to load.
    bool _fileRefersToBrokenAsset{false};
};

}  // namespace game
