/*
 * Plays a recorded session back through the real game and reports whether it still runs the same
 * way. The recording is parsed and checked against this version and content, its starting save
 * goes into an empty data folder, and an application is set up with the recorded seed and screen
 * before the scene is built. The replay player then drives that application step by step, in a
 * bare loop when simulating or from the game loop's step callback otherwise. An unusable recording
 * or content returns 2, a folder, window or option problem 1, and a run that parts from the
 * recording 3.
 */
#include "app/ReplayCommand.h"

#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/DataDirectory.h"
#include "app/PlayCommand.h"
#include "engine/backends/sdl/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReplayPlayer.h"
#include "game/InGame/PhaseManager.h"
#include "game/Player/SessionRecording.h"
#include "game/Scene/PhaseScreenshots.h"
#include "game/Version.h"

namespace {

std::string HexOf(std::uint64_t value) {
    // Sixteen hex digits and the terminating null: 255 becomes "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Why the recording does not match this build and content; empty when it does.
std::string Mismatch(const engine::ReplayHeader& header, std::uint64_t contentHash) {
    // The version is compared first, so when both differ only the version is named.
    if (header.gameVersion != game::GameVersion()) {
        return "it was recorded by version " + header.gameVersion + ", this is version " +
               std::string(game::GameVersion());
    }
    if (header.contentHash != contentHash) {
        return "it was recorded with other content (content hash " + HexOf(header.contentHash) +
               ", this content's is " + HexOf(contentHash) + ")";
    }
    return {};
}

// The folder is new or empty, and takes the session's starting save.
bool PrepareDataDirectory(const std::filesystem::path& dir, const engine::ReplayHeader& header) {
    std::error_code error;
    // A folder that exists but cannot be listed is refused here too, since is_empty returns false
    // on an error.
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_empty(dir, error)) {
        std::cerr << "the replay's data directory " << dir << " must be new or empty\n";
        return false;
    }
    if (const auto problem = DataDirectoryProblem(dir)) {
        std::cerr << "cannot use the data directory " << dir << ": " << *problem << '\n';
        return false;
    }
    // A session that began without a save must replay without one, so the folder stays as it is.
    if (!header.save) return true;
    std::ofstream out(dir / game::SessionRecording::kSaveFile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.save->data()),
              static_cast<std::streamsize>(header.save->size()));
    // The flush brings out errors still hidden by buffering, and a failed open shows here as well
    // because the stream stays in its failed state.
    if (!out.flush()) {
        std::cerr << "cannot write the starting save into " << dir << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunReplay(const ReplayOptions& options) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot open " << options.file << '\n';
        return 2;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<engine::ReplayFile::Contents> contents = engine::ReplayFile::Parse(bytes, error);
    if (!contents) {
        std::cerr << "cannot replay " << options.file.string() << ": " << error << '\n';
        return 2;
    }
    // A recording that was cut short is still playable; only a failed parse stops the replay.
    if (contents->cutShort) {
        std::cerr << "note: the recording ends early (the session was stopped without closing "
                     "it); playing what was kept\n";
    }
    const std::string mismatch =
        Mismatch(contents->header, game::SessionRecording::ContentHash(options.contentDir));
    if (!mismatch.empty()) {
        if (!options.force) {
            std::cerr << "refusing to replay " << options.file.string() << ": " << mismatch
                      << " (--force plays it anyway, and says where it parts from the "
                         "recording)\n";
            return 2;
        }
        std::cerr << "note: " << mismatch << "; playing it anyway\n";
    }
    if (options.simulate && !options.screenshotDir.empty()) {
        std::cerr << "--simulate draws nothing, so it cannot write screenshots\n";
        return 1;
    }
    // A folder the caller named is checked before the application is given it. With none named,
    // the path is known only from the application, so the same preparation waits until just after
    // it is made.
    if (!options.dataDir.empty() && !PrepareDataDirectory(options.dataDir, contents->header))
        return 1;

    engine::Application::Options settings;
    settings.persistentDataPath = options.dataDir;
    settings.randomSeed = contents->header.randomSeed;
    engine::Application app(std::move(settings));
    if (options.dataDir.empty() &&
        !PrepareDataDirectory(app.PersistentDataPath(), contents->header)) {
        return 1;
    }
    // The recorded screen is used instead of this machine's, and is set before the scene is built.
    app.SetScreenSize(contents->header.windowSize);
    app.SetPixelRatio(contents->header.pixelRatio);
    const std::array<float, 4>& insets = contents->header.safeInsets;
    app.SetSafeInsets({insets[0], insets[1], insets[2], insets[3]});

    PlayOptions play;
    play.contentDir = options.contentDir;
    play.dataDir = app.PersistentDataPath();
    game::ContentLoader::Result content;
    std::vector<std::string> errors;
    // The false keeps audio from being put off until later: nothing in this command calls
    // StartAudio after the first frame, as RunPlay does.
    const std::unique_ptr<game::MainScene> scene =
        PrepareGameScene(app, play, false, content, errors);
    if (!scene) {
        for (const std::string& problem : errors) std::cerr << problem << '\n';
        return 2;
    }
    if (!options.screenshotDir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(options.screenshotDir, made);
        app.GetScene()
            .CreateGameObject("PhaseScreenshots")
            .AddComponent<game::PhaseScreenshots>(*scene->Objects().phaseManager,
                                                  options.screenshotDir);
    }

    // The contents are moved away here, so anything needed from the header has to be read above
    // this line.
    engine::ReplayPlayer player(app, std::move(*contents));
    player.SetDigest([&app] { return game::SessionRecording::Digest(app); });
    // Zero or less plays the whole recording. With 500 asked of 2000 steps, play stops after 500.
    const std::int64_t until = options.until > 0 ? options.until : player.StepCount();
    if (options.simulate) {
        // The condition does the work: the count is tested first, so no step beyond the limit is
        // played, and a Step that returns false ends the loop early.
        while (player.StepsPlayed() < until && player.Step()) {
        }
    } else {
        engine::GameLoop::Options loop;
        loop.headless = options.headless || !engine::GameLoop::HasDisplay();
        loop.windowSize = app.ScreenSize();
        using Clock = std::chrono::steady_clock;
        // A running deadline rather than a sleep per step, so one slow step is made up by shorter
        // waits after it. The callback holds this and the loop options by reference, so both must
        // outlive Run.
        Clock::time_point due = Clock::now();
        loop.step = [&](engine::Application&) {
            if (player.StepsPlayed() >= until) return false;
            // Without a window, or at a speed of zero or less, steps follow each other with no
            // wait. At speed 2 a recorded delta of 0.02 seconds moves the deadline by 0.01.
            if (!loop.headless && options.speed > 0.0) {
                due += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(player.NextDelta() / options.speed));
                std::this_thread::sleep_until(due);
            }
            return player.Step();
        };
        const std::unique_ptr<engine::GameLoop> window = engine::GameLoop::Open(loop);
        if (!window) return 1;
        if (window->Run(app) != 0) return 1;
    }
    std::cout << "replayed " << player.StepsPlayed() << " of " << player.StepCount() << " steps";
    if (!options.dataDir.empty()) std::cout << "; its data is in " << options.dataDir.string();
    std::cout << std::endl;
    // Checked after the totals are printed, so a run that diverged still says how far it got.
    if (const auto step = player.Divergence()) {
        std::cerr << "the replay parts from the recording at step " << *step << '\n';
        return 3;
    }
    return 0;
}
