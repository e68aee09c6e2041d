/*
 * Feeds a recorded session back into an application, one step per call. The constructor counts the
 * steps, queues the reads recorded ahead of the first one and takes over the application's read
 * source. Step then applies the inputs up to the next step record, runs the application and checks
 * that the queued reads were used up. _next is the shared cursor: TakeInputs stops it on a step
 * record, and only Step moves it past one.
 */
#include "engine/core/ReplayPlayer.h"

#include "engine/core/Application.h"

namespace engine {

ReplayPlayer::ReplayPlayer(Application& app, ReplayFile::Contents contents)
    : _app(app), _contents(std::move(contents)) {
    for (const ReplayRecord& record : _contents.records) {
        if (record.kind == ReplayRecord::Kind::Step) _stepCount += record.steps;
    }
    // Reads made before the first step: while the session was set up.
    for (const ReplayRecord& record : _contents.records) {
        if (record.kind == ReplayRecord::Kind::Step) break;
        if (record.kind == ReplayRecord::Kind::Read) _reads.push_back(record);
    }
    _app.SetReadSource([this](ExternalRead read, const std::function<std::int64_t()>& ask) {
        return Answer(read, ask);
    });
}

ReplayPlayer::~ReplayPlayer() {
    // The installed callback captures this player, so it is removed before the members go; the
    // application must outlive the player.
    _app.SetReadSource({});
}

float ReplayPlayer::NextDelta() const {
    for (std::size_t i = _next; i < _contents.records.size(); ++i) {
        if (_contents.records[i].kind == ReplayRecord::Kind::Step)
            return _contents.records[i].delta;
    }
    return 0.0f;
}

bool ReplayPlayer::Step() {
    if (_playedOfRecord == 0) TakeInputs();
    if (_next >= _contents.records.size()) return false;
    const ReplayRecord& step = _contents.records[_next];
    // A record with steps = 3 takes three calls: _next stays on it while _playedOfRecord goes 1,
    // 2, 3, and the third call moves on.
    const bool lastOfRun = ++_playedOfRecord == step.steps;
    if (lastOfRun) {
        // The reads the game made during this step come after it, before the next one.
        for (std::size_t i = _next + 1; i < _contents.records.size(); ++i) {
            const ReplayRecord& record = _contents.records[i];
            if (record.kind == ReplayRecord::Kind::Step) break;
            if (record.kind == ReplayRecord::Kind::Read) _reads.push_back(record);
        }
    }
    // Reads are queued before this call because Answer draws on them while the application steps.
    _app.Step(step.delta);
    ++_played;
    // Fewer reads than recorded: the game took another path.
    if (!_reads.empty()) Diverged();
    _reads.clear();
    if (lastOfRun) {
        ++_next;
        _playedOfRecord = 0;
    }
    // Without this, a caller that stops at StepCount would miss the inputs and digest recorded
    // after the last step.
    if (_played == _stepCount) TakeInputs();
    return true;
}

void ReplayPlayer::TakeInputs() {
    using Kind = ReplayRecord::Kind;
    for (; _next < _contents.records.size(); ++_next) {
        const ReplayRecord& record = _contents.records[_next];
        switch (record.kind) {
            case Kind::Step:
                return;
            case Kind::Pointer:
                _app.Input().Queue(record.pointerEvent, record.position, record.pointer);
                break;
            case Kind::Key:
                _app.Keys().Queue(record.key, record.flag);
                break;
            case Kind::Focus:
                _app.NotifyFocus(record.flag);
                break;
            case Kind::Pause:
                _app.NotifyPause(record.flag);
                break;
            case Kind::ScreenSize:
                _app.SetScreenSize(record.size);
                break;
            case Kind::Read:
                break;  // answered during the step before, or before the first one
            case Kind::Digest:
                if (_digest && _digest() != record.digest) Diverged();
                break;
        }
    }
}

std::int64_t ReplayPlayer::Answer(ExternalRead read, const std::function<std::int64_t()>& ask) {
    // Reads must come in recorded order. On a mismatch the live value is returned and the queued
    // read stays, so a later read of its kind can still match.
    if (_reads.empty() || _reads.front().read != read) {
        Diverged();
        return ask();
    }
    const std::int64_t value = _reads.front().value;
    _reads.pop_front();
    return value;
}

void ReplayPlayer::Diverged() {
    if (!_divergence) _divergence = _played;
}

}  // namespace engine
