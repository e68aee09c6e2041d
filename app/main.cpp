#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "app/CheckCommand.h"
#include "app/PlayCommand.h"
#include "app/SaveCommand.h"
#include "engine/backends/sdl/PreferencePath.h"
#include "engine/core/Log.h"

namespace {

// The player's data lives in the platform's preference directory unless a
// directory is given (tests, support sessions).
std::filesystem::path DataDirectory(const std::string& given) {
    if (!given.empty()) return given;
    return engine::PreferencePath("Nook");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Nook: furnish small rooms, one level at a time."};
    cli.require_subcommand(0, 1);

    std::string dataDir;
    PlayOptions playOptions;
    CLI::App* play = cli.add_subcommand("play", "Start the game (the default)");
    play->add_option("--data-dir", dataDir, "Directory for the save file");
    play->add_option("--debug-level", playOptions.debugLevel,
                     "Play this level every time, without the town");
    play->add_flag("--headless", playOptions.headless, "Render offscreen, with no window");
    play->add_flag("--autoplay", playOptions.autoplay, "Let scripted touches play");
    play->add_option("--frames", playOptions.frames, "Stop after this many frames");
    play->add_option("--screenshot", playOptions.screenshot, "Write the last frame to this PNG");
    play->add_option("--levels", playOptions.levels, "Levels the autoplayer wins before it stops")
        ->check(CLI::PositiveNumber);
    play->add_option("--screenshot-dir", playOptions.screenshotDir,
                     "Where the autoplayer writes a picture of each phase");
    play->add_flag("--meta-tour", playOptions.metaTour,
                   "With --autoplay: visit the meta house first (upgrade a room, add one)");

    std::filesystem::path contentDir = NOOK_CONTENT_DIR;
    CLI::App* check =
        cli.add_subcommand("check", "Check a content directory and list its problems");
    check->add_option("dir", contentDir, "Content directory")->capture_default_str();
    bool report = false;
    check->add_flag("--report", report,
                    "Print every level's figures (fill, solutions, dead ends, difficulty)");

    CLI::App* save = cli.add_subcommand("save", "Show or reset the player's save file");
    save->require_subcommand(1);
    save->add_option("--data-dir", dataDir, "Directory holding save.bin");
    CLI::App* saveShow = save->add_subcommand("show", "Print every value of the save");
    CLI::App* saveReset = save->add_subcommand("reset", "Replace the save with a new one");
    // `nook save reset --data-dir D` reads naturally; let the option follow the action.
    saveShow->fallthrough();
    saveReset->fallthrough();

    CLI11_PARSE(cli, argc, argv);

    if (check->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        return RunCheck(contentDir, report);
    }
    if (saveShow->parsed() || saveReset->parsed()) {
        const std::filesystem::path dir = DataDirectory(dataDir);
        if (dir.empty()) return 1;
        return saveShow->parsed() ? RunSaveShow(dir) : RunSaveReset(dir);
    }
    playOptions.contentDir = NOOK_CONTENT_DIR;
    playOptions.dataDir = DataDirectory(dataDir);
    return RunPlay(std::move(playOptions));
}
