/*
 * Holds the draft being edited and carries out every change to it as a step that can be undone. An
 * edit copies the draft, alters the copy and hands it to Apply, which either refuses it or makes
 * it current, keeping the old one for Undo. Settle then rebuilds the level and writes the draft to
 * its file, so the built result and the file follow each change. The constructor reads that file
 * back, which lets work go on where it stopped.
 */
#include "game/Editor/LevelEditor.h"

#include <fstream>
#include <sstream>

#include "game/Content/ContentText.h"
#include "game/InGame/Storage/StorageLayout.h"
#include "game/Player/SaveFileWriter.h"

namespace game {
namespace {

// What a new level is called until its author names it.
constexpr const char* kNewLevelName = "Untitled";

}  // namespace

LevelEditor::LevelEditor(const ContentDatabase& content, std::filesystem::path draftFile)
    : _content(&content), _draftFile(std::move(draftFile)) {
    std::optional<LevelDraft> kept;
    // An empty path means the draft is not kept on disk at all; WriteDraft honours the same rule.
    // A file that cannot be opened leaves `kept` empty, just like one that cannot be parsed.
    if (!_draftFile.empty()) {
        std::ifstream in(_draftFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in) kept = ReadDraft(text.str());
    }
    // A draft naming content this build lacks cannot be edited; it starts over.
    const auto known = [&](const LevelDraft& draft) {
        if (!content.rooms.contains(draft.roomId)) return false;
        for (const LevelDraft::Item& item : draft.items) {
            if (!content.items.contains(item.itemId)) return false;
        }
        return true;
    };
    if (kept && known(*kept)) {
        _draft = std::move(*kept);
    } else {
        _draft.name = kNewLevelName;
        if (!content.rooms.empty()) _draft.roomId = content.rooms.begin()->first;
    }
    // Builds directly instead of through Settle, so merely opening the editor does not write the
    // file.
    _built = _draft.Build(*_content);
}

// A loaded draft is one more edit: Undo brings back the previous level, and the storage positions
// it came with are laid out anew by Apply.
LevelEditor::Outcome LevelEditor::Load(LevelDraft draft) {
    return Apply(std::move(draft));
}

LevelEditor::Outcome LevelEditor::ChooseRoom(const std::string& roomId) {
    if (!_content->rooms.contains(roomId))
        return {false, "there is no room " + ContentText::Quoted(roomId)};
    LevelDraft next = _draft;
    next.roomId = roomId;
    return Apply(std::move(next));
}

LevelEditor::Outcome LevelEditor::AddItem(const std::string& itemId, const std::string& setName) {
    const auto item = _content->items.find(itemId);
    if (item == _content->items.end())
        return {false, "there is no item " + ContentText::Quoted(itemId)};
    // An empty name stands for the item's default set and needs no lookup.
    if (!setName.empty() && item->second->FindMatchingSet(setName) == nullptr)
        return {false, ContentText::Quoted(item->second->ItemName()) + " has no set " +
                           ContentText::Quoted(setName)};
    LevelDraft next = _draft;
    next.items.push_back({itemId, setName});
    return Apply(std::move(next));
}

LevelEditor::Outcome LevelEditor::RemoveItem(std::size_t index) {
    if (index >= _draft.items.size())
        return {false, "there is no item " + std::to_string(index) + " in the level"};
    LevelDraft next = _draft;
    next.items.erase(next.items.begin() + static_cast<std::ptrdiff_t>(index));
    return Apply(std::move(next));
}

LevelEditor::Outcome LevelEditor::ChangeVariant(std::size_t index, const std::string& setName) {
    if (index >= _draft.items.size())
        return {false, "there is no item " + std::to_string(index) + " in the level"};
    // The lookup cannot miss, because a draft becomes current only after its item ids were found
    // in the content, here in Apply or in the constructor.
    const ItemData& item = *_content->items.at(_draft.items[index].itemId);
    if (item.FindMatchingSet(setName) == nullptr)
        return {false, ContentText::Quoted(item.ItemName()) + " has no set " +
                           ContentText::Quoted(setName)};
    LevelDraft next = _draft;
    next.items[index].setName = setName;
    return Apply(std::move(next));
}

LevelEditor::Outcome LevelEditor::Rename(const std::string& name) {
    LevelDraft next = _draft;
    next.name = name;
    return Apply(std::move(next));
}

// Drafts move between the two stacks whole, storage positions included, so nothing has to be
// checked or arranged again. After two edits, one Undo leaves one draft on each stack.
bool LevelEditor::Undo() {
    if (_undo.empty()) return false;
    _redo.push_back(std::move(_draft));
    _draft = std::move(_undo.back());
    _undo.pop_back();
    Settle();
    return true;
}

bool LevelEditor::Redo() {
    if (_redo.empty()) return false;
    _undo.push_back(std::move(_draft));
    _draft = std::move(_redo.back());
    _redo.pop_back();
    Settle();
    return true;
}

// Works on its own copy and makes all its checks before touching _draft or the stacks, so a
// refusal leaves everything as it was.
LevelEditor::Outcome LevelEditor::Apply(LevelDraft next) {
    const auto room = _content->rooms.find(next.roomId);
    if (room == _content->rooms.end())
        return {false, "there is no room " + ContentText::Quoted(next.roomId)};
    std::vector<engine::Vector3Int> sizes;
    for (const LevelDraft::Item& item : next.items) {
        const auto data = _content->items.find(item.itemId);
        if (data == _content->items.end())
            return {false, "there is no item " + ContentText::Quoted(item.itemId)};
        sizes.push_back(data->second->GridSize());
    }
    // The whole platform is laid out again from the sizes of all the items, in draft order, so the
    // positions always match the current list after an add, a removal or a change of room.
    const std::optional<std::vector<engine::Vector3>> storage =
        StorageLayout::Arrange(sizes, room->second->CellSize());
    if (!storage) return {false, "the storage platform has no room for that many items"};
    next.storage = *storage;
    // Compared only once the new storage is in, so that the positions count too. An edit that
    // changes nothing, such as renaming to the same name, succeeds without using up an undo step
    // or losing the redo steps.
    if (next == _draft) return {true, ""};
    _undo.push_back(std::move(_draft));
    // The undone drafts followed from a state that this edit has just replaced.
    _redo.clear();
    _draft = std::move(next);
    Settle();
    return {true, ""};
}

// Must follow each change of _draft, or Built() would describe the previous level.
void LevelEditor::Settle() {
    _built = _draft.Build(*_content);
    WriteDraft();
}

// A failed write does not undo the edit: the reason is kept in _draftError, and the next write
// that succeeds clears it.
void LevelEditor::WriteDraft() {
    if (_draftFile.empty()) return;
    const std::string text = DraftText(_draft);
    std::error_code error;
    std::filesystem::create_directories(_draftFile.parent_path(), error);
    if (!error) {
        error = SaveFileWriter::Replace(
            _draftFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    _draftError =
        error ? "the draft could not be kept in " + _draftFile.string() + ": " + error.message()
              : "";
}

std::string LevelEditor::DraftText(const LevelDraft& draft) {
    nlohmann::ordered_json text;
    text["level"] = draft.LevelJson("");
    text["set"] = draft.SetJson();
    return text.dump(2) + "\n";
}

// Reads what DraftText writes. The name, room, items and positions are required and their absence
// rejects the whole text, while the reward, light and breather fall back on defaults.
std::optional<LevelDraft> LevelEditor::ReadDraft(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends at the next check.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto level = json.find("level");
    const auto set = json.find("set");
    if (level == json.end() || set == json.end() || !level->is_object() || !set->is_object())
        return std::nullopt;
    const auto textOf = [](const nlohmann::json& object,
                           const char* key) -> std::optional<std::string> {
        const auto field = object.find(key);
        if (field == object.end() || !field->is_string()) return std::nullopt;
        return field->get<std::string>();
    };
    const auto vectorOf = [](const nlohmann::json& value) -> std::optional<engine::Vector3> {
        // Exactly three numbers are wanted; a shorter or longer array is refused rather than
        // padded or cut.
        if (!value.is_array() || value.size() != 3) return std::nullopt;
        engine::Vector3 v{0.0f};
        for (int axis = 0; axis < 3; ++axis) {
            if (!value[static_cast<std::size_t>(axis)].is_number()) return std::nullopt;
            v[axis] = value[static_cast<std::size_t>(axis)].get<float>();
        }
        return v;
    };
    LevelDraft draft;
    const std::optional<std::string> name = textOf(*level, "levelName");
    const std::optional<std::string> room = textOf(*level, "roomData");
    if (!name || !room) return std::nullopt;
    draft.name = *name;
    draft.roomId = *room;
    // Only a whole number is taken: 5 is read, while 5.0 or "5" leaves the draft's default.
    if (const auto reward = level->find("reward");
        reward != level->end() && reward->is_number_integer())
        draft.reward = reward->get<int>();
    if (const auto light = level->find("lightRotation"); light != level->end()) {
        // A malformed rotation is passed over, unlike a malformed position below, which rejects
        // the draft.
        if (const std::optional<engine::Vector3> angles = vectorOf(*light))
            draft.lightRotation = *angles;
    }
    const auto breather = level->find("breather");
    draft.breather = breather != level->end() && breather->is_boolean() && breather->get<bool>();
    const auto items = set->find("items");
    if (items == set->end() || !items->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *items) {
        if (!entry.is_object()) return std::nullopt;
        const std::optional<std::string> id = textOf(entry, "itemData");
        if (!id) return std::nullopt;
        // A missing set name becomes "", which means the item's default set.
        draft.items.push_back({*id, textOf(entry, "setName").value_or("")});
    }
    const auto positions = set->find("localPositionsOnStorage");
    if (positions == set->end() || !positions->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *positions) {
        const std::optional<engine::Vector3> position = vectorOf(entry);
        if (!position) return std::nullopt;
        draft.storage.push_back(*position);
    }
    return draft;
}

}  // namespace game
