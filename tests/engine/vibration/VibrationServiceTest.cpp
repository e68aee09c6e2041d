/*
 * Checks which vibration requests VibrationService accepts, by reading back the requests it
 * records. A table runs one call per case on a fresh service and expects either exactly one
 * matching request or an empty record with one logged error. Separate tests cover the enabled
 * switch and the limit on how many requests are kept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/vibration/VibrationService.h"
#include "tests/CaseName.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::VibrationRequest;
using engine::VibrationSegment;
using engine::VibrationService;

constexpr int kDefault = VibrationService::kDefaultAmplitude;

// A call, then the request it should leave behind, or none and an error.
struct RequestCase {
    std::string name;
    // The call is stored as a function so that single pulses and waveforms can share one table.
    std::function<void(VibrationService&)> call;
    std::optional<VibrationRequest> expected;
};

class VibrationRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(VibrationRequests, ValidRequestsAreRecordedAndOthersRejected) {
    VibrationService service;
    // The log capture starts before the call, so that an error from the call itself is counted.
    LogCapture log;
    GetParam().call(service);
    if (GetParam().expected) {
        ASSERT_EQ(service.Requests().size(), 1u);
        EXPECT_EQ(service.Requests().front(), *GetParam().expected);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(service.Requests().empty());
        // The count has to be exactly 1: a rejected call must not go unnoticed, nor log twice.
        EXPECT_EQ(log.Count(LogLevel::Error, "[Vibration] invalid"), 1);
    }
}

// Gives the braced lists in the table a concrete vector type, which the generic lambdas could not
// deduce for them.
void Waveform(VibrationService& service, std::vector<VibrationSegment> segments, int repeat) {
    service.VibrateWaveform(segments, repeat);
}

// A request lists its segments as milliseconds and amplitude, then the repeat index and the cancel
// flag. An amplitude of 255 is accepted and 256 is not. A zero amplitude is a pause and passes
// only next to a segment that can be felt. A repeat of -1 plays once; otherwise it must index a
// segment, so 1 is valid with three segments and past the end with one.
INSTANTIATE_TEST_SUITE_P(
    Table, VibrationRequests,
    testing::Values(
        RequestCase{"PlacedItemBuzz", [](auto& s) { s.Vibrate(50, 30); },
                    VibrationRequest{{{50, 30}}, -1, false}},
        RequestCase{"DefaultStrength", [](auto& s) { s.Vibrate(100); },
                    VibrationRequest{{{100, kDefault}}, -1, false}},
        RequestCase{"CancelsPrevious", [](auto& s) { s.Vibrate(10, 255, true); },
                    VibrationRequest{{{10, 255}}, -1, true}},
        RequestCase{"ThreeSegmentsOnce",
                    [](auto& s) {
                        Waveform(s, {{50, 50}, {50, 50}, {50, 50}}, -1);
                    },
                    VibrationRequest{{{50, 50}, {50, 50}, {50, 50}}, -1, false}},
        RequestCase{"PausesInsideAWaveform",
                    [](auto& s) {
                        Waveform(s, {{0, 0}, {40, 80}, {60, 0}}, 1);
                    },
                    VibrationRequest{{{0, 0}, {40, 80}, {60, 0}}, 1, false}},
        RequestCase{"NoDuration", [](auto& s) { s.Vibrate(0, 30); }, std::nullopt},
        RequestCase{"ZeroAmplitudeAlone", [](auto& s) { s.Vibrate(50, 0); }, std::nullopt},
        RequestCase{"AmplitudeTooStrong", [](auto& s) { s.Vibrate(50, 256); }, std::nullopt},
        RequestCase{"EmptyWaveform", [](auto& s) { Waveform(s, {}, -1); }, std::nullopt},
        RequestCase{"SilentWaveform",
                    [](auto& s) {
                        Waveform(s, {{50, 0}, {50, 0}}, -1);
                    },
                    std::nullopt},
        RequestCase{"NegativeSegment",
                    [](auto& s) {
                        Waveform(s, {{-5, 50}}, -1);
                    },
                    std::nullopt},
        RequestCase{"RepeatPastTheEnd",
                    [](auto& s) {
                        Waveform(s, {{50, 50}}, 1);
                    },
                    std::nullopt},
        RequestCase{"RepeatBelowMinusOne",
                    [](auto& s) {
                        Waveform(s, {{50, 50}}, -2);
                    },
                    std::nullopt}),
    CaseName());

// Requests made while the switch is off are dropped, not held back: after switching on again, the
// record contains just the new 100 ms pulse.
TEST(VibrationService, DisabledSwitchDropsEveryRequest) {
    VibrationService service;
    service.SetEnabled(false);
    service.Vibrate(50, 30);
    service.VibrateWaveform(std::vector<VibrationSegment>{{50, 50}});
    EXPECT_TRUE(service.Requests().empty());

    service.SetEnabled(true);
    service.Vibrate(100);
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests().front().segments.front().milliseconds, 100);
}

TEST(VibrationService, KeepsOnlyTheMostRecentRequests) {
    VibrationService service;
    // Five more than the limit, so the pulses of 1 to 5 ms must fall out and 6 becomes the oldest
    // one left. Using the duration as a serial number shows the order too, and starting at 1
    // avoids the rejected duration of 0.
    const int total = static_cast<int>(VibrationService::kMaxRecorded) + 5;
    for (int ms = 1; ms <= total; ++ms) service.Vibrate(ms);
    ASSERT_EQ(service.Requests().size(), VibrationService::kMaxRecorded);
    EXPECT_EQ(service.Requests().front().segments.front().milliseconds, 6);
    EXPECT_EQ(service.Requests().back().segments.front().milliseconds, total);
}

}  // namespace
