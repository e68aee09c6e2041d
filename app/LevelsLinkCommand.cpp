/*
 * Turns one level file into a share code on stdout. The whole content folder around the file is
 * loaded, the level is taken from it by the file's stem, proven winnable and then encoded. Each
 * stage that fails puts its reason on stderr and returns 2, so stdout carries nothing but a
 * finished code.
 */
#include "app/LevelsLinkCommand.h"

#include <iostream>

#include "game/Content/ContentLoader.h"
#include "game/Content/LevelCode.h"
#include "game/Content/LevelDraft.h"
#include "game/InGame/Solver/LevelVerdict.h"

int RunLevelsLink(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare "a.json" is refused even when run from inside the folder, because its parent path is
    // empty.
    if (file.extension() != ".json" || folder.filename() != "levels") {
        std::cerr << file.string()
                  << ": expected a level file, levels/<id>.json in a content folder\n";
        return 2;
    }
    const game::ContentLoader::Result content = game::ContentLoader::Load(folder.parent_path());
    const std::string id = file.stem().string();
    const std::optional<game::LevelDraft> draft = game::LevelDraft::Of(content.database, id);
    if (!draft) {
        std::cerr << file.string() << ": the level did not load";
        // The problems of this level's own files say why; the rest of the folder does not matter.
        bool listed = false;
        for (const std::string& error : content.errors) {
            // Both tests ask whether the error starts with the text; a level set's error is kept
            // whichever set it concerns.
            if (error.rfind("levels/" + id + ".json", 0) != 0 && error.find("levelsets/") != 0)
                continue;
            std::cerr << (listed ? "\n" : ":\n") << "  " << error;
            listed = true;
        }
        std::cerr << '\n';
        return 2;
    }
    const game::LevelVerdict verdict =
        game::LevelVerdict::Prove(*content.database.levels.find(id)->second);
    if (verdict.outcome != game::SolveOutcome::Solved) {
        std::cerr << file.string() << ": " << verdict.Refusal() << '\n';
        return 2;
    }
    const game::LevelCode::Encoded encoded = game::LevelCode::Encode(*draft);
    if (encoded.code.empty()) {
        std::cerr << file.string() << ": " << encoded.error << '\n';
        return 2;
    }
    std::cout << encoded.code << std::endl;
    return 0;
}
