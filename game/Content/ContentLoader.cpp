/*
 * Reads the content directory into a ContentDatabase, gathering problems in one error list instead
 * of stopping at the first. Run lists the folders, then loads one kind of asset after another;
 * most files pass through ReadDocument, which calls the kind's read method and drops the asset if
 * that added an error. Resolve turns an id in one asset into a shared pointer to another that is
 * already loaded. When the named file exists but its asset was refused, Resolve raises
 * _fileRefersToBrokenAsset, so the referring asset is dropped too, without a second error.
 */
#include "game/Content/ContentLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/ContentNames.h"
#include "engine/content/JsonReader.h"
#include "game/Content/ContentText.h"

namespace game {

using engine::JsonReader;

// Each call uses a new loader, so no flags or file sets carry over. The result is a member, which
// a plain return would copy, hence the move.
ContentLoader::Result ContentLoader::Load(const std::filesystem::path& contentDir) {
    ContentLoader loader(contentDir);
    loader.Run();
    return std::move(loader._result);
}

void ContentLoader::Run() {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as not found,
    // and the database stays empty.
    if (!std::filesystem::is_directory(_contentDir, error)) {
        _result.errors.push_back(JsonReader::FormatError(_contentDir.generic_string(), "",
                                                         "content directory not found"));
        return;
    }
    // Every file is listed before any is read, so that a reference to a file that exists but
    // failed is told apart from a reference to nothing.
    const std::vector<std::string> looks = ListFolder(kLooksFolder);
    const std::vector<std::string> items = ListFolder(kItemsFolder);
    const std::vector<std::string> levelSets = ListFolder(kLevelSetsFolder);
    const std::vector<std::string> rooms = ListFolder(kRoomsFolder);
    const std::vector<std::string> levels = ListFolder(kLevelsFolder);

    // WARNING: the order matters; each kind refers only to kinds loaded before it.
    if (auto materials = LoadFile(std::string(kMaterialsFile), &ContentLoader::ReadMaterials)) {
        // LoadFile returns a pointer to const, so the table is copied out. The flag stays false
        // when the file was refused, which an empty table alone would not show.
        _result.database.materials = *materials;
        _materialsLoaded = true;
    }
    LoadLooks(looks);
    LoadFolder(items, _result.database.items, &ContentLoader::ReadItem);
    LoadFolder(levelSets, _result.database.levelSets, &ContentLoader::ReadLevelSet);
    LoadFolder(rooms, _result.database.rooms, &ContentLoader::ReadRoom);
    LoadFolder(levels, _result.database.levels, &ContentLoader::ReadLevel);
    LoadLevelList();
    // Assigned only on success: a null here would replace the empty default that readers of
    // roomDesigns rely on. The scene below may be null, so it is assigned either way.
    if (auto designs = LoadFile(std::string(kDesignsFile), &ContentLoader::ReadDesigns)) {
        _result.database.roomDesigns = std::move(designs);
    }
    _result.database.scene = LoadFile(std::string(kSceneFile), &ContentLoader::ReadScene);
}

// The paths returned are relative, such as "looks/chair.json". The same spelling labels errors and
// is looked up in _presentFiles by Resolve, so the two must be built alike. Subfolders are not
// entered.
std::vector<std::string> ContentLoader::ListFolder(std::string_view folder) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(_contentDir / folder, error);
    if (error) {
        _result.errors.push_back(JsonReader::FormatError(folder, "", "folder not found"));
        return files;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().generic_string();
        // Hidden files are editors' and tools' own business.
        if (!entry.is_regular_file(error) || name.starts_with('.')) continue;
        const std::string file = std::string(folder) + "/" + name;
        if (entry.path().extension() == ".json") {
            files.push_back(file);
        } else {
            // Most likely a misspelt extension, which would drop the asset without a word.
            _result.errors.push_back(JsonReader::FormatError(
                file, "", "not a .json file; this folder holds assets only"));
        }
    }
    // Directory iteration has no defined order; sorting makes the load order and the order of
    // errors the same on every run.
    std::sort(files.begin(), files.end());
    _presentFiles.insert(files.begin(), files.end());
    return files;
}

// "items/red_chair.json" gives "red_chair". A file with a refused name is not opened by the
// callers, so problems inside it show up only once it is renamed.
std::optional<std::string> ContentLoader::FileId(const std::string& file) {
    std::string id = std::filesystem::path(file).stem().string();
    // References name assets by id, and ids are spelt one way only.
    if (engine::IsContentId(id)) return id;
    _result.errors.push_back(JsonReader::FormatError(
        file, "", "the file name " + ContentText::Quoted(id) + " is not a lowercase_snake id"));
    return std::nullopt;
}

template <class T>
void ContentLoader::LoadFolder(const std::vector<std::string>& files,
                               ContentDatabase::Table<T>& assets,
                               std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    for (const std::string& file : files) {
        const std::optional<std::string> id = FileId(file);
        if (!id) continue;
        // Null results are not stored, so every entry this adds points to an asset. The refused
        // file stays in _presentFiles, where Resolve can still see that it exists.
        if (std::shared_ptr<const T> asset = LoadFile(file, read)) {
            assets.emplace(*id, std::move(asset));
        }
    }
}

template <class T>
std::shared_ptr<const T> ContentLoader::LoadFile(
    const std::string& file, std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    const std::size_t errorsBefore = _result.errors.size();
    const std::optional<nlohmann::json> document =
        JsonReader::ParseFile(_contentDir / file, file, _result.errors);
    if (!document) return nullptr;
    // A document that arrived together with parse errors is still read, so its field problems are
    // reported in the same run, but ReadDocument then returns null.
    return ReadDocument(file, *document, _result.errors.size() == errorsBefore, read);
}

template <class T>
std::shared_ptr<const T> ContentLoader::ReadDocument(
    const std::string& file, const nlohmann::json& document, bool parsedCleanly,
    std::shared_ptr<const T> (ContentLoader::*read)(const JsonReader&)) {
    // Errors are only ever appended, so a changed count means this file added some: 3 before and 4
    // after drops the asset.
    const std::size_t errorsBefore = _result.errors.size();
    // Reset for each document; left set, one broken reference would also drop the files read after
    // it.
    _fileRefersToBrokenAsset = false;
    std::shared_ptr<const T> asset = (this->*read)(JsonReader(document, file, _result.errors));
    if (!parsedCleanly || _result.errors.size() != errorsBefore || _fileRefersToBrokenAsset) {
        return nullptr;
    }
    return asset;
}

// Works in two passes so that file names do not matter: "a.json" may extend "z.json". The first
// pass parses every file and reads the looks that stand alone; the second reads the derived ones
// from the documents kept in memory.
void ContentLoader::LoadLooks(const std::vector<std::string>& files) {
    struct Parsed {
        std::string file;
        std::string id;
        nlohmann::json document;
        bool clean{false};
    };
    std::vector<Parsed> derived;
    for (const std::string& file : files) {
        std::optional<std::string> id = FileId(file);
        if (!id) continue;
        const std::size_t errorsBefore = _result.errors.size();
        std::optional<nlohmann::json> document =
            JsonReader::ParseFile(_contentDir / file, file, _result.errors);
        if (!document) continue;
        // Taken right after parsing, because errors from other files are added before a derived
        // look is read in the second pass.
        const bool clean = _result.errors.size() == errorsBefore;
        if (document->is_object() && document->contains("extends")) {
            // The id is recorded before it is moved away on the next line. The set is complete
            // before the first derived look is read, and it keeps the ids of those that are
            // refused later.
            _derivedLooks.insert(*id);
            derived.push_back({file, std::move(*id), std::move(*document), clean});
        } else if (auto look = ReadDocument(file, *document, clean, &ContentLoader::ReadLook)) {
            _result.database.looks.emplace(std::move(*id), std::move(look));
        }
    }
    // Every look another can be made from is in by now.
    for (const Parsed& look : derived) {
        if (auto asset = ReadDocument(look.file, look.document, look.clean,
                                      &ContentLoader::ReadDerivedLook)) {
            _result.database.looks.emplace(look.id, std::move(asset));
        }
    }
}

void ContentLoader::LoadLevelList() {
    const std::string file(kLevelListFile);
    const std::optional<nlohmann::json> document =
        JsonReader::ParseFile(_contentDir / file, file, _result.errors);
    // The database keeps its empty default list.
    if (!document) return;
    // Unlike any other asset, the list is kept with its problems (they are reported): one
    // broken level must not keep the check from proving all the others.
    if (auto levelList = ReadLevelList(JsonReader(*document, file, _result.errors))) {
        _result.database.levelList = std::move(levelList);
    }
}

// Returns the asset that the reference names, or null. For a level naming room "attic": if the
// room is loaded, it is shared; if only rooms/attic.json exists, the level is dropped quietly; if
// neither, "unknown room" is reported at the field.
template <class T>
std::shared_ptr<const T> ContentLoader::Resolve(const JsonReader& reference, std::string_view kind,
                                                std::string_view folder,
                                                const ContentDatabase::Table<T>& assets) {
    const std::optional<std::string> id = reference.As<std::string>();
    if (!id) return nullptr;
    if (const auto asset = assets.find(*id); asset != assets.end()) return asset->second;
    const std::string file = std::string(folder) + "/" + *id + ".json";
    // This also catches a kind that has not been loaded yet. If levels were loaded before rooms,
    // each level naming an existing room would vanish here without an error, which is why the
    // order in Run matters.
    if (_presentFiles.contains(file)) {
        _fileRefersToBrokenAsset = true;
    } else {
        reference.Error("unknown " + std::string(kind) + " " + ContentText::Quoted(*id) +
                        " (no file " + file + ")");
    }
    return nullptr;
}

// Resolve is defined once here for every kind that refers to another.
template std::shared_ptr<const Look> ContentLoader::Resolve(const JsonReader&, std::string_view,
                                                            std::string_view,
                                                            const ContentDatabase::Table<Look>&);
// A source file that sees only the declaration of Resolve can link against just the kinds
// instantiated here, so a new kind used that way needs its own entry.
template std::shared_ptr<const ItemData> ContentLoader::Resolve(
    const JsonReader&, std::string_view, std::string_view, const ContentDatabase::Table<ItemData>&);
template std::shared_ptr<const RoomData> ContentLoader::Resolve(
    const JsonReader&, std::string_view, std::string_view, const ContentDatabase::Table<RoomData>&);
template std::shared_ptr<const LevelsSetData> ContentLoader::Resolve(
    const JsonReader&, std::string_view, std::string_view,
    const ContentDatabase::Table<LevelsSetData>&);
template std::shared_ptr<const LevelData> ContentLoader::Resolve(
    const JsonReader&, std::string_view, std::string_view,
    const ContentDatabase::Table<LevelData>&);

}  // namespace game
