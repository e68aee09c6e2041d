#include <CLI/CLI.hpp>
#include <array>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "app/CheckCommand.h"
#include "app/EditCommand.h"
#include "app/LevelsLinkCommand.h"
#include "app/PlayCommand.h"
#include "app/SaveCommand.h"
#include "engine/backends/sdl/PreferencePath.h"
#include "engine/base/Log.h"

namespace {

// The player's data lives in the platform's preference directory unless a
// directory is given (tests, support sessions); a given empty name stays empty and is refused.
std::filesystem::path DataDirectory(const std::string& given, bool wasGiven) {
    if (wasGiven) return given;
    return engine::PreferencePath("Nook");
}

// "WxH" in pixels, each side within what a window can sensibly be; nothing otherwise.
std::optional<std::array<int, 2>> ParseWindowSize(const std::string& text) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 8192;
    std::array<int, 2> size{};
    char separator = 0;
    std::istringstream in(text);
    if (!(in >> size[0] >> separator >> size[1]) || separator != 'x' || !in.eof()) return {};
    for (const int side : size) {
        if (side < kSmallest || side > kLargest) return {};
    }
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Nook: furnish small rooms, one level at a time."};
    cli.require_subcommand(0, 1);

    std::string dataDir;
    PlayOptions playOptions;
    CLI::App* play = cli.add_subcommand("play", "Start the game (the default)");
    CLI::Option* playDataDir =
        play->add_option("--data-dir", dataDir, "Directory for the save file");
    play->add_option("--debug-level", playOptions.debugLevel,
                     "Play this level every time, without the town");
    play->add_option("--level-code", playOptions.levelCode,
                     "Play the level this code shares, outside the level list")
        ->excludes("--debug-level");
    play->add_flag("--headless", playOptions.headless, "Render offscreen, with no window");
    CLI::Option* autoplay =
        play->add_flag("--autoplay", playOptions.autoplay, "Let scripted touches play");
    play->add_option("--frames", playOptions.frames, "Stop after this many frames");
    play->add_option("--screenshot", playOptions.screenshot, "Write the last frame to this PNG");
    play->add_option("--levels", playOptions.levels, "Levels the autoplayer wins before it stops")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    play->add_option("--screenshot-dir", playOptions.screenshotDir,
                     "Where the autoplayer writes a picture of each phase");
    play->add_option_function<std::string>(
            "--window-size",
            [&playOptions](const std::string& text) {
                const auto size = ParseWindowSize(text);
                if (!size) throw CLI::ValidationError("--window-size", "expected WxH, 64 to 8192");
                playOptions.windowWidth = (*size)[0];
                playOptions.windowHeight = (*size)[1];
            },
            "Window (or offscreen frame) size in pixels, as WxH")
        ->type_name("WxH");
    play->add_flag("--meta-tour", playOptions.metaTour,
                   "With --autoplay: visit the meta house first (upgrade a room, add one)");
    CLI::Option* simulate =
        play->add_flag(
                "--simulate", playOptions.simulate,
                "With --autoplay: play on the virtual clock without drawing (no screenshots)")
            ->needs(autoplay);
    play->add_option("--soak-report", playOptions.soakReport,
                     "With --simulate: write the live object, handler and memory counts of each "
                     "won level to this file")
        ->needs(simulate);

    std::filesystem::path contentDir = NOOK_CONTENT_DIR;
    CLI::App* check =
        cli.add_subcommand("check", "Check a content directory and list its problems");
    check->add_option("dir", contentDir, "Content directory")->capture_default_str();
    bool report = false;
    check->add_flag("--report", report,
                    "Print every level's figures (fill, solutions, dead ends, difficulty)");

    CLI::App* levels = cli.add_subcommand("levels", "Work on levels");
    levels->require_subcommand(1);
    std::filesystem::path linkFile;
    CLI::App* levelsLink = levels->add_subcommand("link", "Print the code that shares a level");
    levelsLink->add_option("file", linkFile, "A level file, levels/<id>.json")->required();

    EditOptions editOptions;
    CLI::App* edit = cli.add_subcommand("edit", "Make a level, with a live proof");
    CLI::Option* editDataDir = edit->add_option("--data-dir", dataDir, "Directory for the draft");
    edit->add_option("level", editOptions.levelId, "Start from this level (e.g. level_05)");
    edit->add_option("--script", editOptions.script, "Run the edits in this file, one a line");
    edit->add_option("--levels-dir", editOptions.levelsDir,
                     "Content folder Save writes into (default: my-levels in the data directory)");
    edit->add_flag("--headless", editOptions.headless, "Render offscreen, with no window");
    edit->add_option("--screenshot", editOptions.screenshot, "Write the last frame to this PNG");
    edit->add_option_function<std::string>(
            "--window-size",
            [&editOptions](const std::string& text) {
                const auto size = ParseWindowSize(text);
                if (!size) throw CLI::ValidationError("--window-size", "expected WxH, 64 to 8192");
                editOptions.windowWidth = (*size)[0];
                editOptions.windowHeight = (*size)[1];
            },
            "Window (or offscreen frame) size in pixels, as WxH")
        ->type_name("WxH");

    CLI::App* save = cli.add_subcommand("save", "Show or reset the player's save file");
    save->require_subcommand(1);
    CLI::Option* saveDataDir =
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
    if (levelsLink->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        return RunLevelsLink(linkFile);
    }
    if (edit->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        editOptions.contentDir = NOOK_CONTENT_DIR;
        editOptions.dataDir = DataDirectory(dataDir, editDataDir->count() > 0);
        return RunEdit(std::move(editOptions));
    }
    if (saveShow->parsed() || saveReset->parsed()) {
        const std::filesystem::path dir = DataDirectory(dataDir, saveDataDir->count() > 0);
        if (dir.empty()) {
            std::cerr << "no data directory to use (an empty --data-dir?)\n";
            return 1;
        }
        return saveShow->parsed() ? RunSaveShow(dir) : RunSaveReset(dir);
    }
    playOptions.contentDir = NOOK_CONTENT_DIR;
    playOptions.dataDir = DataDirectory(dataDir, playDataDir->count() > 0);
    return RunPlay(std::move(playOptions));
}
