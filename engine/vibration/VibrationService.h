#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

namespace engine {

struct VibrationSegment {
    int milliseconds{0};
    // 1..255, 0 for a pause inside a waveform, or VibrationService::kDefaultAmplitude.
    int amplitude{0};

    friend bool operator==(const VibrationSegment&, const VibrationSegment&) = default;
};

// One accepted request: a single vibration is a waveform of one segment.
struct VibrationRequest {
    std::vector<VibrationSegment> segments;
    // Index of the segment to loop back to, or -1 to play once.
    int repeatIndex{-1};
    bool cancelPrevious{false};

    friend bool operator==(const VibrationRequest&, const VibrationRequest&) = default;
};

// The vibration motor behind one global switch. Desktops have no motor, so this
// backend keeps the requests it accepted (the most recent kMaxRecorded) for
// tests and for the log of a headless run. While disabled, requests are
// dropped. Malformed requests are programming mistakes: logged as errors and
// dropped.
class VibrationService {
public:
    // The device's own strength.
    static constexpr int kDefaultAmplitude = -1;
    static constexpr int kMaxAmplitude = 255;
    static constexpr std::size_t kMaxRecorded = 64;

    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled) noexcept { _enabled = enabled; }

    // One vibration; `amplitude` is 1..255 or kDefaultAmplitude, `milliseconds` > 0.
    void Vibrate(int milliseconds, int amplitude = kDefaultAmplitude, bool cancelPrevious = false);
    // Segments played in order, then again from `repeatIndex` (forever) unless it is -1.
    void VibrateWaveform(std::span<const VibrationSegment> segments, int repeatIndex = -1,
                         bool cancelPrevious = false);

    // Accepted requests, oldest first.
    [[nodiscard]] const std::deque<VibrationRequest>& Requests() const noexcept {
        return _requests;
    }
    void ClearRequests() noexcept { _requests.clear(); }

private:
    void Record(VibrationRequest request);

    std::deque<VibrationRequest> _requests;
    bool _enabled{true};
};

}  // namespace engine
