#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Content/ContentDatabase.h"
#include "game/InGame/Meta/MetaRoomData.h"
#include "game/Looks/LookLibrary.h"

namespace game {

// Reads the meta house's rooms from the content directory: meta/house.json lists them in the
// order the house shows them, and meta/rooms/ holds one room per JSON file, its id being the file
// name. A room names a design of designs.json, its size and its decorations, each a furniture
// look with the lowest room level that shows it. Problems are reported as ContentLoader reports
// them, "file: /json/pointer: message", going on past each one; nothing here throws.
class MetaHouseContent {
public:
    struct Result {
        // The rooms that loaded cleanly, in the house's order.
        std::vector<std::shared_ptr<const MetaRoomData>> rooms;
        std::vector<std::string> errors;
    };

    // The highest room level a decoration may wait for: from there on the upgrade screen asks a
    // price no player reaches, so a later decoration would never be seen.
    static constexpr int kMaxMinLevel = 6;

    // Every room with its room and decoration templates. `content` is the loaded content the
    // rooms refer to; rooms' touch colliders go on `roomLayer`. Keep `looks` alive as long as
    // the templates (they hold it).
    [[nodiscard]] static Result Load(const std::filesystem::path& contentDir,
                                     const ContentDatabase& content,
                                     std::shared_ptr<LookLibrary> looks, int roomLayer);
    // The problems Load would report, without building anything.
    [[nodiscard]] static std::vector<std::string> Check(const std::filesystem::path& contentDir,
                                                        const ContentDatabase& content);
};

}  // namespace game
