#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/ReplayFile.h"

namespace engine {

class Application;

// Plays a recorded session into an application step by step: before each step the inputs
// recorded for it go where the platform's would (the touch queue, focus, pause, the screen
// size), the step runs with its recorded time, and the game's reads of the outside world are
// answered as they were. Where the state digest or the reads differ from the recording, the
// first such step is kept. Attaches itself to the application for its lifetime.
class ReplayPlayer {
public:
    ReplayPlayer(Application& app, ReplayFile::Contents contents);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The digest the recording's is compared with; unset, digests are not compared.
    void SetDigest(std::function<std::uint64_t()> digest) { _digest = std::move(digest); }

    // Plays one step; false when every recorded step has been played (the records after the
    // last one are then taken in too).
    bool Step();
    [[nodiscard]] std::int64_t StepsPlayed() const noexcept { return _played; }
    [[nodiscard]] std::int64_t StepCount() const noexcept { return _stepCount; }
    // The recorded time of the step Step() would play next, 0 when none is left.
    [[nodiscard]] float NextDelta() const;
    // The first step after which the replay was seen to differ from the recording.
    [[nodiscard]] std::optional<std::int64_t> Divergence() const noexcept { return _divergence; }

private:
    // Applies the records up to the next step (or the end).
    void TakeInputs();
    std::int64_t Answer(ExternalRead read, const std::function<std::int64_t()>& ask);
    void Diverged();

    Application& _app;
    ReplayFile::Contents _contents;
    std::function<std::uint64_t()> _digest;
    std::size_t _next{0};
    // Steps of the record at _next already played (a run of fixed steps).
    std::uint32_t _playedOfRecord{0};
    std::deque<ReplayRecord> _reads;
    std::int64_t _played{0};
    std::int64_t _stepCount{0};
    std::optional<std::int64_t> _divergence;
};

}  // namespace engine
