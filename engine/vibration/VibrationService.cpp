/*
 * Checks vibration requests and keeps a short history of those it accepts. Vibrate and
 * VibrateWaveform validate their arguments and bring them to one form, a list of segments, which
 * both pass to Record. Record applies the switch, plays the request in a browser build and stores
 * it. Validation comes before the switch, so malformed requests are logged even while vibration is
 * disabled.
 */
#include "engine/vibration/VibrationService.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

// The default amplitude is -1, below either lower bound, so it is accepted separately. Single
// vibrations pass 1 as the lowest and waveforms 0, because only a waveform can hold a pause.
bool ValidAmplitude(int amplitude, int lowest) {
    return amplitude == VibrationService::kDefaultAmplitude ||
           (amplitude >= lowest && amplitude <= VibrationService::kMaxAmplitude);
}

}  // namespace

void VibrationService::Vibrate(int milliseconds, int amplitude, bool cancelPrevious) {
    if (milliseconds <= 0 || !ValidAmplitude(amplitude, 1)) {
        Log::Error("[Vibration] invalid vibration of " + std::to_string(milliseconds) +
                   " ms at amplitude " + std::to_string(amplitude));
        return;
    }
    Record({{{milliseconds, amplitude}}, -1, cancelPrevious});
}

void VibrationService::VibrateWaveform(std::span<const VibrationSegment> segments, int repeatIndex,
                                       bool cancelPrevious) {
    const bool validSegments =
        !segments.empty() && std::all_of(segments.begin(), segments.end(), [](const auto& s) {
            return s.milliseconds >= 0 && ValidAmplitude(s.amplitude, 0);
        });
    // A waveform of nothing but pauses or zero-length segments is rejected. The default amplitude
    // counts as audible, being non-zero.
    const bool audible = std::any_of(segments.begin(), segments.end(), [](const auto& s) {
        return s.milliseconds > 0 && s.amplitude != 0;
    });
    // The size is cast because comparing -1 with an unsigned size would turn it into a huge number
    // and refuse every play-once request. Three segments allow -1 to 2.
    const bool validRepeat = repeatIndex >= -1 && repeatIndex < static_cast<int>(segments.size());
    if (!validSegments || !audible || !validRepeat) {
        Log::Error("[Vibration] invalid waveform of " + std::to_string(segments.size()) +
                   " segments repeating from " + std::to_string(repeatIndex));
        return;
    }
    Record({{segments.begin(), segments.end()}, repeatIndex, cancelPrevious});
}

#if defined(__EMSCRIPTEN__)
// Phones' browsers have the motor: a pattern of on and off times, no strength and no loop.
void PlayOnMotor(const VibrationRequest& request) {
    std::vector<int> pattern;  // even places vibrate, odd ones pause
    for (const VibrationSegment& segment : request.segments) {
        const std::size_t place = segment.amplitude != 0 ? 0 : 1;
        // Neighbours of the same kind are merged to keep on and off alternating: 100 on, 50 on, 30
        // off becomes 150, 30.
        if (!pattern.empty() && (pattern.size() - 1) % 2 == place) {
            pattern.back() += segment.milliseconds;
            continue;
        }
        // Happens only for a leading pause, since the pattern must start with an on time: 200 off,
        // 100 on becomes 0, 200, 100.
        if (pattern.size() % 2 != place) pattern.push_back(0);
        pattern.push_back(segment.milliseconds);
    }
    // The shift turns the byte address into an index of 32-bit integers, and Array.from copies the
    // values out of the program's memory.
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate(Array.from(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)));
        },
        pattern.data(), static_cast<int>(pattern.size()));
}
#endif

void VibrationService::Record(VibrationRequest request) {
    if (!_enabled) return;
#if defined(__EMSCRIPTEN__)
    PlayOnMotor(request);
#endif
    _requests.push_back(std::move(request));
    // One request is added at a time, so dropping one is enough to hold the limit.
    if (_requests.size() > kMaxRecorded) _requests.pop_front();
}

}  // namespace engine
