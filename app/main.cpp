/*
 * Turns the command line into option structs and hands them to one command, whose return value
 * becomes the exit code. Options are bound by reference to locals of main, so parsing fills those
 * locals directly, and a few options go through callbacks that check and convert their text first.
 * After parsing, a chain of tests finds the subcommand that was given, fills in the content and
 * data directories that depend on it, and runs it. With no subcommand the chain falls through to
 * playing the game.
 */
#include <CLI/CLI.hpp>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "app/CheckCommand.h"
#include "app/ContentDirectory.h"
#include "app/EditCommand.h"
#include "app/LevelsCommand.h"
#include "app/LevelsLinkCommand.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/SaveCommand.h"
#include "engine/backends/sdl/PreferencePath.h"
#include "engine/base/Log.h"
#include "game/Version.h"

namespace {

// The player's data lives in the platform's preference directory unless a
// directory is given (tests, support sessions); a given empty name stays empty and is refused.
std::filesystem::path DataDirectory(const std::string& given, bool wasGiven) {
    // The flag decides, not whether the text is empty: `--data-dir ""` must not fall back to the
    // player's real data. Callers get the flag from the option's count().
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
    // "540x960" reads as 540, 'x', 960 and reaches the end of the text. "540x" fails on the second
    // number, "540X960" on the separator, and "540x960px" because text is left over. A number too
    // large for an int fails the extraction as well.
    if (!(in >> size[0] >> separator >> size[1]) || separator != 'x' || !in.eof()) return {};
    for (const int side : size) {
        // Both limits are allowed: 64 and 8192 pass, 63 and 8193 do not.
        if (side < kSmallest || side > kLargest) return {};
    }
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Nook: furnish small rooms, one level at a time."};
    // Zero subcommands is allowed so that plain `nook` starts the game; two at once are refused,
    // which lets the dispatch below stop at the first match.
    cli.require_subcommand(0, 1);
    cli.set_version_flag("--version", "nook " + std::string(game::GameVersion()));

    // Shared by play, edit and save. That works because at most one of them is parsed in a run;
    // each keeps its own Option pointer to tell whether the directory was given there.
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
    // The callback runs during parsing. A ValidationError thrown from it is reported like any
    // other bad argument, and a good value such as "540x960" sets width 540 and height 960
    // together. Without the option, PlayOptions keeps its own defaults.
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
    // Both rules hold at parse time: a word outside the four is refused, and so is this option
    // without --autoplay.
    play->add_option("--input", playOptions.input,
                     "With --autoplay: play by drag, tap, keys, or a virtual gamepad (pad)")
        ->check(CLI::IsMember({"drag", "tap", "keys", "pad"}))
        ->needs(autoplay);
    play->add_flag("--meta-tour", playOptions.metaTour,
                   "With --autoplay: visit the meta house first (upgrade a room, add one)");
    CLI::Option* simulate =
        play->add_flag(
                "--simulate", playOptions.simulate,
                "With --autoplay: play on the virtual clock without drawing (no screenshots)")
            ->needs(autoplay);
    // Needs --simulate, which in turn needs --autoplay, so a soak report takes all three options.
    play->add_option("--soak-report", playOptions.soakReport,
                     "With --simulate: write the live object, handler and memory counts of each "
                     "won level to this file")
        ->needs(simulate);
    play->add_option("--record", playOptions.record,
                     "Record the session to this file (a replay for `nook replay`)");

    ReplayOptions replayOptions;
    CLI::App* replay = cli.add_subcommand("replay", "Play a recorded session again");
    replay->add_option("file", replayOptions.file, "The recording (.nookreplay)")->required();
    replay->add_option("--data-dir", replayOptions.dataDir,
                       "A new or empty directory for the replayed save and analytics "
                       "(default: a temporary one)");
    replay->add_flag("--headless", replayOptions.headless, "Render offscreen, with no window");
    replay->add_flag("--simulate", replayOptions.simulate, "Play without drawing anything");
    replay->add_option("--screenshot-dir", replayOptions.screenshotDir,
                       "Write a picture at the start of each phase here");
    // Zero cannot be typed here; it remains the default that means playing all steps.
    replay->add_option("--until", replayOptions.until, "Stop after this many steps")
        ->check(CLI::PositiveNumber);
    replay->add_option("--speed", replayOptions.speed, "Times real time, in a window")
        ->check(CLI::PositiveNumber);
    replay->add_flag("--force", replayOptions.force,
                     "Play a recording of another version or other content");

    const std::filesystem::path shippedContent = ContentDirectory();
    // A separate copy, because `check` may overwrite it with its own argument while the other
    // commands go on using shippedContent.
    std::filesystem::path contentDir = shippedContent;
    CLI::App* check =
        cli.add_subcommand("check", "Check a content directory and list its problems");
    check->add_option("dir", contentDir, "Content directory")->capture_default_str();
    bool report = false;
    check->add_flag("--report", report,
                    "Print every level's figures (fill, solutions, dead ends, difficulty)");

    GenerateOptions generate;
    // Set before --content is added: capture_default_str() records the value held at that moment
    // for the help text, so a later assignment would not show there.
    generate.contentDir = shippedContent;
    CLI::App* levels = cli.add_subcommand("levels", "Make and share levels");
    levels->require_subcommand(1);
    CLI::App* levelsGenerate = levels->add_subcommand(
        "generate", "Furnish a room and write a level whose measures land in a band");
    levelsGenerate->add_option("--content", generate.contentDir, "Content directory to read")
        ->capture_default_str();
    levelsGenerate->add_option("--out", generate.outDir, "Folder for levels/ and levelsets/")
        ->required();
    levelsGenerate->add_option("--room", generate.room, "Room id")->required();
    levelsGenerate
        ->add_option("--theme", generate.theme,
                     "What the room is: bedroom, study, living, dining, music, kids, hall")
        ->required();
    levelsGenerate->add_option("--id", generate.id, "The level's id (file name)")->required();
    levelsGenerate->add_option("--set", generate.setId, "The level set's id (default: the id)");
    levelsGenerate->add_option("--name", generate.name, "Level name (default: one of the theme's)");
    levelsGenerate->add_option("--reward", generate.reward, "Coins for winning it")
        ->capture_default_str()
        ->check(CLI::Range(0, 1'000'000));
    levelsGenerate->add_flag("--breather", generate.breather, "Mark it a breather");
    levelsGenerate->add_flag("--trace", generate.trace, "Print every candidate measured");
    levelsGenerate->add_option("--seed", generate.seed, "Seed; the same one gives the same files")
        ->capture_default_str();
    levelsGenerate->add_option("--attempts", generate.attempts, "Furnishings tried")
        ->capture_default_str()
        ->check(CLI::Range(1, 10'000));
    // Adds one LOW-HIGH option that writes to the given range. The inner callback runs during
    // parsing, long after this helper has returned, so `target` must refer to something that lives
    // until then; the members of generate.band do. `name` is copied as a pointer, which is fine
    // for string literals. The target is assigned only when the text parses.
    const auto range = [&](const char* name, game::MeasureRange& target, const char* help) {
        levelsGenerate
            ->add_option_function<std::string>(
                name,
                [name, &target](const std::string& text) {
                    const auto parsed = ParseMeasureRange(text);
                    if (!parsed) throw CLI::ValidationError(name, "expected LOW or LOW-HIGH");
                    target = *parsed;
                },
                help)
            ->type_name("LOW[-HIGH]");
    };
    range("--decisions", generate.band.decisions, "Decisions that matter per careful play-out");
    range("--doom", generate.band.doom, "First-drop doom, as a share from 0 to 1");
    range("--difficulty", generate.band.difficulty, "The difficulty that orders the list");
    // Zero means --band was not given; the option itself accepts nothing below 1, so the two
    // cannot be confused.
    int listPosition = 0;
    levelsGenerate
        ->add_option_function<std::string>(
            "--band",
            [&listPosition](const std::string& text) {
                const auto parsed = ParseMeasureRange(text);
                if (!parsed || parsed->low < 1)
                    throw CLI::ValidationError("--band", "expected FIRST or FIRST-LAST, from 1");
                // Only the first position is kept: "3-7" stores 3. It is applied after parsing, so
                // where --band stands among the arguments makes no difference.
                listPosition = static_cast<int>(parsed->low);
            },
            "The list positions it is made for: what the list asks from the first of them on "
            "(decisions that matter, mechanics needed)")
        ->type_name("FIRST[-LAST]");
    levelsGenerate
        ->add_option_function<std::string>(
            "--items",
            [&generate](const std::string& text) {
                const auto parsed = ParseMeasureRange(text);
                if (!parsed || parsed->low < 1 ||
                    (std::isfinite(parsed->high) && parsed->high > 64))
                    throw CLI::ValidationError("--items", "expected LOW or LOW-HIGH, 1 to 64");
                // "4-9" gives a minimum of 4 and a maximum of 9. A range whose high end is not
                // finite gets 64 as its maximum, the same limit that a finite high end is checked
                // against above.
                generate.band.minItems = static_cast<int>(parsed->low);
                generate.band.maxItems =
                    std::isfinite(parsed->high) ? static_cast<int>(parsed->high) : 64;
            },
            "How many items")
        ->type_name("LOW[-HIGH]");
    levelsGenerate
        ->add_option_function<std::string>(
            "--needs",
            [&generate](const std::string& text) {
                const auto parsed = ParseMechanics(text);
                if (!parsed)
                    throw CLI::ValidationError("--needs",
                                               "expected turn, hole, surface or "
                                               "tall-against-wall, comma-separated");
                // The parsed list replaces the needs as a whole, and one that does not parse
                // leaves them untouched.
                generate.band.needs = *parsed;
            },
            "Mechanics it must need, comma-separated (turn,hole,surface,tall-against-wall)")
        ->type_name("LIST");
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
    // Belongs to `save` rather than to show or reset, so this one Option answers count() for both
    // actions.
    CLI::Option* saveDataDir =
        save->add_option("--data-dir", dataDir, "Directory holding save.bin");
    CLI::App* saveShow = save->add_subcommand("show", "Print every value of the save");
    CLI::App* saveReset = save->add_subcommand("reset", "Replace the save with a new one");
    // `nook save reset --data-dir D` reads naturally; let the option follow the action.
    saveShow->fallthrough();
    saveReset->fallthrough();

    // Returns from main for --help, --version and any parse error, so the code below sees only a
    // command line that passed its checks. The option callbacks have run by this point.
    CLI11_PARSE(cli, argc, argv);

    if (check->parsed()) {
        // Switched off before the command starts, so that log lines do not mix with what it
        // prints. The levels and edit commands below do the same.
        engine::Log::SetConsoleEnabled(false);
        return RunCheck(contentDir, report);
    }
    if (levelsGenerate->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        // Done here rather than in the callback, once the other options have filled the band.
        if (listPosition > 0) ApplyListPosition(listPosition, generate.band);
        return RunLevelsGenerate(generate);
    }
    if (levelsLink->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        return RunLevelsLink(linkFile);
    }
    if (edit->parsed()) {
        engine::Log::SetConsoleEnabled(false);
        // The edit command has no option for the content directory, so it is filled in here.
        editOptions.contentDir = shippedContent;
        editOptions.dataDir = DataDirectory(dataDir, editDataDir->count() > 0);
        return RunEdit(std::move(editOptions));
    }
    if (saveShow->parsed() || saveReset->parsed()) {
        const std::filesystem::path dir = DataDirectory(dataDir, saveDataDir->count() > 0);
        // With an empty directory the save path would become plain "save.bin", a file in the
        // current working directory, so neither action may run.
        if (dir.empty()) {
            std::cerr << "no data directory to use (an empty --data-dir?)\n";
            return 1;
        }
        return saveShow->parsed() ? RunSaveShow(dir) : RunSaveReset(dir);
    }
    if (replay->parsed()) {
        // The data directory is deliberately not passed through DataDirectory(): empty means a
        // temporary one for a replay, and the player's own directory would not be new or empty.
        replayOptions.contentDir = shippedContent;
        return RunReplay(replayOptions);
    }
    // Reached for `nook play` and for `nook` alone. In the second case the play options hold their
    // defaults and playDataDir counts zero, so the preference directory is used.
    playOptions.contentDir = shippedContent;
    playOptions.dataDir = DataDirectory(dataDir, playDataDir->count() > 0);
    return RunPlay(std::move(playOptions));
}
