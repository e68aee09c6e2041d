/*
 * Fingerprints the game's content and state and starts the recording of a session. HeaderFor
 * gathers what the session starts from, including a hash of the content and the save as it is on
 * disk at that call. Start takes such a header, settles which file to write, opens the recorder
 * and hands it Digest as a callback. Nothing here keeps state between calls.
 */
#include "game/Player/SessionRecording.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/FaultReport.h"
#include "engine/core/ReplayRecorder.h"
#include "game/Player/SessionRecordingSwitch.h"
#include "game/Version.h"

namespace game::SessionRecording {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;

void Mix(std::uint64_t& hash, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ull;
}

void MixWord(std::uint64_t& hash, std::uint64_t word) {
    // Shifting takes the low byte first, so the result does not depend on the machine's byte
    // order: 0x0102 mixes in 02, 01 and then six zeros.
    for (int i = 0; i < 8; ++i) hash = (hash ^ ((word >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::uint64_t ContentHash(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(contentDir, error), end;
         !error && it != end; it.increment(error)) {
        // What the game loads: the notes beside the content change nothing it plays.
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // The walk gives files in no specified order and the hash depends on order, so without the
    // sort the same content could hash differently.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : files) {
        const std::string relative = file.lexically_relative(contentDir).generic_string();
        // A relative path with forward slashes keeps the folder's own location out of the hash.
        // The extra byte is the string's terminating zero, so "a.json" mixes in 7 bytes; with the
        // length mixed in below, it marks where the path and the contents end.
        Mix(hash, {reinterpret_cast<const std::uint8_t*>(relative.data()), relative.size() + 1});
        const std::vector<std::uint8_t> bytes = ReadAll(file);
        MixWord(hash, bytes.size());
        Mix(hash, bytes);
    }
    return hash;
}

std::optional<std::vector<std::uint8_t>> ReadSave(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kSaveFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty save file gives an empty vector, which is not the same as no save.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

engine::ReplayHeader HeaderFor(const engine::Application& app,
                               const std::filesystem::path& contentDir, std::uint32_t randomSeed) {
    engine::ReplayHeader header;
    header.gameVersion = std::string(GameVersion());
    header.contentHash = ContentHash(contentDir);
    header.randomSeed = randomSeed;
    header.windowSize = app.ScreenSize();
    header.pixelRatio = app.PixelRatio();
    const engine::Application::Insets insets = app.SafeInsets();
    header.safeInsets = {insets.left, insets.top, insets.right, insets.bottom};
    header.save = ReadSave(app.PersistentDataPath());
    return header;
}

std::uint64_t Digest(engine::Application& app) {
    std::uint64_t hash = kFnvOffset;
    // Read from disk on each call, so a changed value counts only once it is saved; a missing save
    // mixes in nothing.
    Mix(hash, ReadSave(app.PersistentDataPath()).value_or(std::vector<std::uint8_t>{}));
    // The time's bits (the browser's library has no std::bit_cast).
    const double time = app.GetTime().ScaledTimeExact();
    std::uint64_t timeBits = 0;
    static_assert(sizeof time == sizeof timeBits);
    std::memcpy(&timeBits, &time, sizeof time);
    MixWord(hash, timeBits);
    MixWord(hash, app.GetRandom().Peek());
    return hash;
}

std::filesystem::path RotateLastSession(const std::filesystem::path& dataDir) {
    const std::filesystem::path last = dataDir / kLastSession;
    std::error_code error;
    // This has to happen before the new recording is opened under the same name. The rename
    // replaces an older previous session, so at most two are kept.
    if (std::filesystem::exists(last, error))
        std::filesystem::rename(last, dataDir / kPreviousSession, error);
    return last;
}

std::unique_ptr<engine::ReplayRecorder> Start(engine::Application& app,
                                              const engine::ReplayHeader& header,
                                              const std::filesystem::path& file,
                                              std::string& error) {
    const std::filesystem::path& dataDir = app.PersistentDataPath();
    // A given file is recorded to whatever the switch says. Returning before the rotation leaves
    // the kept sessions as they are while recording is off.
    if (file.empty() && !SessionRecordingSwitch::IsOn(dataDir)) return nullptr;
    std::unique_ptr<engine::ReplayRecorder> recorder = engine::ReplayRecorder::Open(
        file.empty() ? RotateLastSession(dataDir) : file, header, error);
    if (!recorder) return nullptr;
    // The callback holds a reference to `app`, so it must not run after the application is gone.
    recorder->SetDigest([&app] { return Digest(app); });
    app.SetRecorder(recorder.get());
    engine::FaultReport::SetReplayFile(recorder->Path());
    return recorder;
}

}  // namespace game::SessionRecording
