#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Content/ContentDatabase.h"
#include "game/Content/LevelDraft.h"

namespace game {

// The level being made in the editor: every edit goes through here, lays the items out on the
// storage platform by itself (StorageLayout), can be undone and redone, and is written to the
// draft file at once (replaced whole, as the save is), so that a crash or a kill loses nothing.
// A refused edit changes nothing and says why. Whether the level can be won is the caller's
// question (LevelVerdict), asked of Built().
class LevelEditor {
public:
    struct Outcome {
        bool done{false};
        std::string error;  // why not, when not done
    };

    // Carries on with the draft in `draftFile` when there is a readable one, or starts an empty
    // level in the first room. An empty `draftFile` keeps no draft.
    LevelEditor(const ContentDatabase& content, std::filesystem::path draftFile);

    // Starts over from `draft` (a level to change); undoable like any edit.
    Outcome Load(LevelDraft draft);
    Outcome ChooseRoom(const std::string& roomId);
    // An item of the catalogue in one of its sets (empty: its first set, named nowhere).
    Outcome AddItem(const std::string& itemId, const std::string& setName);
    Outcome RemoveItem(std::size_t index);
    Outcome ChangeVariant(std::size_t index, const std::string& setName);
    Outcome Rename(const std::string& name);
    bool Undo();
    bool Redo();
    [[nodiscard]] bool CanUndo() const noexcept { return !_undo.empty(); }
    [[nodiscard]] bool CanRedo() const noexcept { return !_redo.empty(); }

    [[nodiscard]] const LevelDraft& Draft() const noexcept { return _draft; }
    // The level as the game would play it, or the problems that keep it from being one yet.
    [[nodiscard]] const LevelDraft::Built& Built() const noexcept { return _built; }
    // Whether the last write of the draft file worked; the editor says so when it did not.
    [[nodiscard]] const std::string& DraftError() const noexcept { return _draftError; }

    // The draft file's text, and a draft back from it (nullopt when it is not one).
    [[nodiscard]] static std::string DraftText(const LevelDraft& draft);
    [[nodiscard]] static std::optional<LevelDraft> ReadDraft(const std::string& text);

private:
    Outcome Apply(LevelDraft next);
    void Settle();
    void WriteDraft();

    const ContentDatabase* _content;
    std::filesystem::path _draftFile;
    LevelDraft _draft;
    LevelDraft::Built _built;
    std::vector<LevelDraft> _undo;
    std::vector<LevelDraft> _redo;
    std::string _draftError;
};

}  // namespace game
