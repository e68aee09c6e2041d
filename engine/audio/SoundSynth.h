#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

// Small instruments for the game's sound effects, so that no recorded audio has
// to ship. Every clip is mono at kSampleRate, fades to zero at its end (no click
// when a voice stops) and is scaled so that its loudest sample is `peak` of
// full scale (0..1).
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A plucked string: a few harmonics, a quick attack and a ringing decay.
    [[nodiscard]] static AudioClip Pluck(float frequency, float seconds, float peak);
    // A low hit whose pitch falls from `startFrequency` towards `endFrequency`.
    [[nodiscard]] static AudioClip Thump(float startFrequency, float endFrequency, float seconds,
                                         float peak);
    // Noise through a low-pass filter whose cutoff slides from `startCutoff` to
    // `endCutoff` Hz; the same seed gives the same burst.
    [[nodiscard]] static AudioClip NoiseBurst(float startCutoff, float endCutoff, float seconds,
                                              float peak, std::uint32_t seed);
    // One pluck per frequency, `noteSpacing` seconds apart, each ringing for `noteSeconds`.
    [[nodiscard]] static AudioClip Arpeggio(std::span<const float> frequencies, float noteSpacing,
                                            float noteSeconds, float peak);
    // A click: a very short decaying tone over a burst of noise.
    [[nodiscard]] static AudioClip Tick(float frequency, float seconds, float peak);
};

}  // namespace engine
