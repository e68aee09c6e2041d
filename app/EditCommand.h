#pragma once

#include <filesystem>
#include <string>

// `nook edit [LEVEL_ID]`: the level editor. With --script it runs a file of edits, one a line,
// and prints the verdict after each:
//   room ROOM_ID | add ITEM_ID [SET] | remove INDEX | variant INDEX SET | name TEXT |
//   undo | redo | save
// Blank lines and lines starting with '#' are skipped; indexes count the level's items from 0.
struct EditOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    // Where "save" writes: a content folder (default <dataDir>/my-levels).
    std::filesystem::path levelsDir;
    std::string levelId;
    std::filesystem::path script;
    bool headless{false};
    std::filesystem::path screenshot;
    int windowWidth{1280};
    int windowHeight{720};
};

// 0; 1 when the data directory or an output cannot be used; 2 for bad content, an unknown level
// or a script line that is not an edit; 3 when the script asked for an edit the editor refused.
[[nodiscard]] int RunEdit(EditOptions options);
