/*
 * Collects the problems of one content directory from a chain of checkers into the error list the
 * loader returned, then turns that list into output and an exit code. Loading comes first because
 * the later checks read its database. Each check appends to the same list, so the order of the
 * calls is the order of the printed lines, and problems found early do not keep the later checks
 * from running.
 */
#include "app/CheckCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "app/LevelCheck.h"
#include "engine/content/JsonReader.h"
#include "game/Ads/AdsSettings.h"
#include "game/Content/ContentLoader.h"
#include "game/Content/LevelLayoutCheck.h"
#include "game/Content/LinkSettings.h"
#include "game/Content/MetaHouseContent.h"

namespace {

// The build settings beside the content: the ad network's and the addresses the game opens.
void CheckSettings(const std::filesystem::path& contentDir, std::vector<std::string>& errors) {
    const std::optional<std::string> text = engine::JsonReader::ReadFile(
        contentDir / game::LinkSettings::kFileName, game::LinkSettings::kFileName, errors);
    // Without the text there is nothing for either parser to read, so neither adds problems of its
    // own.
    if (!text) return;
    (void)game::AdsSettings::Parse(*text, errors);
    // Not JSON at all is reported once.
    if (nlohmann::json::accept(*text)) (void)game::LinkSettings::Parse(*text, errors);
}

}  // namespace

int RunCheck(const std::filesystem::path& contentDir, bool report) {
    game::ContentLoader::Result result = game::ContentLoader::Load(contentDir);
    CheckSettings(contentDir, result.errors);
    for (std::string& error : game::MetaHouseContent::Check(contentDir, result.database))
        result.errors.push_back(std::move(error));
    for (std::string& error : game::LevelLayoutCheck::Check(result.database))
        result.errors.push_back(std::move(error));
    const LevelCheck levels = LevelCheck::Run(result.database);
    levels.AppendErrors(result.errors);
    // Printed before the list of problems is looked at, so content that fails still gets its
    // table.
    if (report) levels.PrintReport(std::cout);
    if (!result.errors.empty()) {
        for (const std::string& error : result.errors) std::cout << error << '\n';
        // Flushed before the count is written, so the count follows the lines when both streams go
        // to one terminal.
        std::cout.flush();
        // The count goes to stderr so that stdout holds nothing but problem lines.
        std::cerr << result.errors.size() << (result.errors.size() == 1 ? " problem" : " problems")
                  << " in " << contentDir.generic_string() << std::endl;
        return 2;
    }
    const game::ContentDatabase& content = result.database;
    std::cout << "content ok: " << content.levelList->Levels().size() << " levels in the list, "
              << content.items.size() << " items, " << content.levelSets.size() << " level sets, "
              << content.rooms.size() << " rooms, " << content.roomDesigns->AllRoomDesigns().size()
              << " designs" << std::endl;
    return 0;
}
