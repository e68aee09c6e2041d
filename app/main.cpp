#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/CheckCommand.h"
#include "app/SaveCommand.h"
#include "engine/backends/sdl/SdlPaths.h"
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
    CLI::App* play = cli.add_subcommand("play", "Start the game (the default)");
    play->add_option("--data-dir", dataDir, "Directory for the save file");

    std::filesystem::path contentDir = NOOK_CONTENT_DIR;
    CLI::App* check =
        cli.add_subcommand("check", "Check a content directory and list its problems");
    check->add_option("dir", contentDir, "Content directory")->capture_default_str();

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
        return RunCheck(contentDir);
    }
    if (saveShow->parsed() || saveReset->parsed()) {
        const std::filesystem::path dir = DataDirectory(dataDir);
        if (dir.empty()) return 1;
        return saveShow->parsed() ? RunSaveShow(dir) : RunSaveReset(dir);
    }
    std::cout << "Nook: the game scene is not built yet; it arrives with the platform and level "
                 "work. Try `nook check` or `nook save show`."
              << std::endl;
    return 0;
}
