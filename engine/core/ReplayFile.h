#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/input/TouchDetector.h"
#include "engine/math/Math.h"

namespace engine {

// What a session started from; the rest of it is its records.
struct ReplayHeader {
    std::string gameVersion;
    std::uint64_t contentHash{0};
    std::uint32_t randomSeed{1};
    Vector2Int windowSize{540, 960};
    // What the interface is laid out with beside the size: a browser's device pixels per page
    // pixel, and the screen's edges a notch or the system's bars cover (left, top, right,
    // bottom). A desktop window's are 1 and none.
    float pixelRatio{1.0f};
    std::array<float, 4> safeInsets{};
    // The save file's bytes when the session began; none when there was no save yet.
    std::optional<std::vector<std::uint8_t>> save;

    bool operator==(const ReplayHeader&) const = default;
};

// Values the game reads from outside itself, which a replay must answer as they were answered.
enum class ExternalRead : std::uint8_t { WallClockMilliseconds = 0, Reachability = 1 };

// One thing that happened to a session, in the order it happened. A step is one
// Application::Step; inputs recorded after a step (during it or after it) are what the next step
// takes in, and reads recorded after a step were made during it.
struct ReplayRecord {
    enum class Kind : std::uint8_t {
        Step = 0,
        Pointer = 1,
        Focus = 2,
        Pause = 3,
        ScreenSize = 4,
        Read = 5,
        // A digest of the state after the steps so far, to find where a replay parts from it.
        Digest = 6,
        Key = 7,
    };

    Kind kind{Kind::Step};
    float delta{0.0f};       // Step
    std::uint32_t steps{1};  // Step: this many steps of `delta`
    TouchDetector::EventKind pointerEvent{TouchDetector::EventKind::Down};
    PointerKind pointer{PointerKind::Finger};  // Pointer, Down only
    Vector2 position{0.0f};                    // Pointer
    bool flag{false};                          // Focus, Pause; Key: with shift
    engine::Key key{engine::Key::Tab};         // Key
    Vector2Int size{0};                        // ScreenSize
    ExternalRead read{ExternalRead::WallClockMilliseconds};
    std::int64_t value{0};  // Read
    std::uint64_t digest{0};

    bool operator==(const ReplayRecord&) const = default;
};

// The ".nookreplay" file: the magic "NOOKRPLY", then chunks, each a little-endian 32-bit payload
// length, the payload's CRC-32 and the payload. The first chunk is the header; each later one
// holds records, written whole, so a session killed between two chunks leaves a file that reads
// to its last chunk. Numbers are LEB128 varints (signed ones zigzagged, deltas against the
// previous value where that is small): a run of fixed 1/60 s steps is one record, a timed step
// its microseconds against 1/60 s, a pointer event its kind and two floats, a key press its key
// and whether shift was held.
class ReplayFile {
public:
    // Version 1 had no pixel ratio nor insets in its header; it is still read, with a desktop
    // window's.
    static constexpr std::uint32_t kFormatVersion = 2;
    // The step of headless and simulated runs, kept exact.
    static constexpr float kFixedDelta = 1.0f / 60.0f;

    struct Contents {
        ReplayHeader header;
        std::vector<ReplayRecord> records;
        // The last chunk was cut short (the session was killed while writing it): its records
        // are lost, the ones before it are all there.
        bool cutShort{false};
    };

    // The magic and the header chunk.
    [[nodiscard]] static std::vector<std::uint8_t> EncodeHeader(const ReplayHeader& header);
    // One chunk of records. Runs of fixed steps are merged.
    [[nodiscard]] static std::vector<std::uint8_t> EncodeChunk(
        std::span<const ReplayRecord> records);
    // The file's contents, or nothing with `error` saying what is wrong: not a replay, a version
    // this build does not read, a damaged chunk (its checksum or its records).
    [[nodiscard]] static std::optional<Contents> Parse(std::span<const std::uint8_t> bytes,
                                                       std::string& error);
};

}  // namespace engine
