#include "app/CheckCommand.h"

#include <iostream>

#include "game/Content/ContentLoader.h"

int RunCheck(const std::filesystem::path& contentDir) {
    const game::ContentLoader::Result result = game::ContentLoader::Load(contentDir);
    if (!result.errors.empty()) {
        for (const std::string& error : result.errors) std::cout << error << '\n';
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
