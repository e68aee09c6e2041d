#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Content/LevelDraft.h"

namespace game {

// The player's own levels, kept as a content folder that `nook check` accepts and the game can
// load: the shipped content is copied in whole on every save (so the folder names only content
// the build has), the player's levels and their sets are written beside it as
// levels/my_<name>.json and levelsets/my_<name>.json, and level_list.json lists the player's
// levels, topped up with the shipped list's first levels while there are fewer than the three a
// list needs. Shipped assets never carry the "my_" prefix, so a player's level never replaces one.
struct MyLevelsFolder {
    static constexpr std::string_view kFolderName = "my-levels";

    struct Saved {
        std::string id;  // of the level and of its set
        std::vector<std::filesystem::path> files;
        std::string error;  // empty when saved
    };
    // Writes `draft` into `folder`, made from `shippedContent` when needed; replaces a level of
    // the same name.
    [[nodiscard]] static Saved Save(const LevelDraft& draft, const std::filesystem::path& folder,
                                    const std::filesystem::path& shippedContent);
    // "my_" and the name in lowercase_snake ("Kid's Room" gives "my_kid_s_room").
    [[nodiscard]] static std::string IdFromName(std::string_view name);
    // The ids of the player's levels in `folder`, sorted.
    [[nodiscard]] static std::vector<std::string> PlayerLevels(const std::filesystem::path& folder);

    struct Entry {
        std::string id;
        // The level's name, or its id when its file did not load.
        std::string name;
        // Empty when the files did not load; `problem` then says why.
        std::optional<LevelDraft> draft;
        std::string problem;
    };
    // The player's levels in `folder` as the loader reads them, sorted by id; one whose files
    // are broken is listed with the loader's first problem of them. None when there is no folder.
    [[nodiscard]] static std::vector<Entry> Read(const std::filesystem::path& folder);
};

}  // namespace game
