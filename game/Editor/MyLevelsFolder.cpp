/*
 * Turns a level draft into a pair of JSON files inside a content folder and reads such pairs back
 * as drafts. Save derives one id from the draft's name, lays the shipped content down, then writes
 * the set, the level and last the level list, giving up at the first step that fails. Read and
 * Save both find the player's levels by file name through PlayerLevels, so the prefix is what
 * tells them from shipped ones. Nothing is kept in memory between calls; the folder is the state.
 */
#include "game/Editor/MyLevelsFolder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/Content/ContentLoader.h"
#include "game/Player/SaveFileWriter.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "my_";
constexpr std::size_t kListMinimum = 3;

std::error_code WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
    const std::string text = json.dump(2) + "\n";
    return SaveFileWriter::Replace(
        file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

// A run of other bytes, those of non-ASCII letters included, becomes one underscore, and leading
// ones add nothing because the prefix already ends in one. Names that differ only in case or
// punctuation share an id: "Den 2" and "den-2!" both give my_den_2. A name without an ASCII letter
// or digit gives my_level.
std::string MyLevelsFolder::IdFromName(std::string_view name) {
    std::string id(kPrefix);
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            id += c;
        } else if (c >= 'A' && c <= 'Z') {
            id += static_cast<char>(c - 'A' + 'a');
        } else if (id.back() != '_') {
            id += '_';
        }
    }
    while (id.back() == '_' && id.size() > kPrefix.size()) id.pop_back();
    return id.size() > kPrefix.size() ? id : std::string(kPrefix) + "level";
}

std::vector<std::string> MyLevelsFolder::PlayerLevels(const fs::path& folder) {
    std::vector<std::string> ids;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an end iterator, so the
    // list comes out empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "levels", error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind(kPrefix, 0) == 0) ids.push_back(stem);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<MyLevelsFolder::Entry> MyLevelsFolder::Read(const fs::path& folder) {
    std::vector<Entry> entries;
    const std::vector<std::string> ids = PlayerLevels(folder);
    if (ids.empty()) return entries;
    const ContentLoader::Result content = ContentLoader::Load(folder);
    for (const std::string& id : ids) {
        Entry& entry =
            entries.emplace_back(Entry{id, id, LevelDraft::Of(content.database, id), ""});
        if (entry.draft) {
            entry.name = entry.draft->name;
            continue;
        }
        // A level and its set share the id; the rest of the folder's problems are not this
        // level's.
        for (const std::string& error : content.errors) {
            if (error.starts_with("levels/" + id + ".json") ||
                error.starts_with("levelsets/" + id + ".json")) {
                entry.problem = error;
                break;
            }
        }
        if (entry.problem.empty()) entry.problem = "levels/" + id + ".json did not load";
    }
    return entries;
}

MyLevelsFolder::Saved MyLevelsFolder::Save(const LevelDraft& draft, const fs::path& folder,
                                           const fs::path& shippedContent) {
    Saved saved;
    saved.id = IdFromName(draft.name);
    std::error_code error;
    fs::create_directories(folder, error);
    // The shipped content first, refreshed, so that the player's levels refer to what this
    // build has; their own files are not in it and stay.
    if (!error) {
        fs::copy(shippedContent, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    }
    const fs::path level = folder / "levels" / (saved.id + ".json");
    const fs::path set = folder / "levelsets" / (saved.id + ".json");
    // The set goes first, so that a failure here leaves no new level file without its set.
    if (!error) error = WriteJson(set, draft.SetJson());
    if (!error) error = WriteJson(level, draft.LevelJson(saved.id));
    if (error) {
        saved.error = "cannot save into " + folder.string() + ": " + error.message();
        return saved;
    }
    // Listed from disk after the write, so the level just saved is included. A single player level
    // is followed by the shipped list's first two ids.
    std::vector<std::string> list = PlayerLevels(folder);
    std::ifstream shippedList(shippedContent / "level_list.json");
    // With exceptions off, a missing or malformed list parses to a discarded value, which is not
    // an object, and nothing is topped up.
    const nlohmann::json shipped = nlohmann::json::parse(shippedList, nullptr, false);
    if (shipped.is_object() && shipped.contains("levels") && shipped["levels"].is_array()) {
        for (const nlohmann::json& id : shipped["levels"]) {
            if (list.size() >= kListMinimum) break;
            if (id.is_string()) list.push_back(id.get<std::string>());
        }
    }
    error = WriteJson(folder / "level_list.json", nlohmann::ordered_json{{"levels", list}});
    if (error) {
        saved.error = "cannot save into " + folder.string() + ": " + error.message();
        return saved;
    }
    saved.files = {level, set};
    return saved;
}

}  // namespace game
