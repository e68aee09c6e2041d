/*
 * Computes sound clips as float samples and converts them to 16-bit mono. An instrument sizes its
 * signal from a length in seconds, fills it with decaying sines, filtered noise or both, and hands
 * it to ToClip, which fades the tail, scales the whole to the wanted peak and rounds. Levels
 * inside an instrument therefore matter only relative to one another. Pluck and Arpeggio share
 * AddPluck, which adds to the signal instead of overwriting it, so notes may overlap.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// exp(-kSixtyDecibels) is a thousandth: a decay at this rate per clip length
// ends inaudibly.
constexpr float kSixtyDecibels = 6.9f;
constexpr float kFadeOutSeconds = 0.005f;

// Drops the fraction of a sample and treats a negative length as zero: 0.005 s is 220.5 samples
// and gives 220.
std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kRate);
}

float Time(std::size_t sample) {
    return static_cast<float>(sample) / kRate;
}

// Rises to full level in a few milliseconds, soft enough not to click.
float Attack(float t, float seconds) {
    // Starts at 0, reaches about 63 % after `seconds` and 95 % after three times that: with 0.002
    // the level is nearly full at 6 ms.
    return 1.0f - std::exp(-t / seconds);
}

void AddPluck(std::vector<float>& out, std::size_t offset, float frequency, float seconds) {
    // Must come before the subtraction below, which is unsigned and would wrap around for an
    // offset past the end.
    if (offset >= out.size()) return;
    // A note that would ring past the end of the signal is cut there.
    const std::size_t count = std::min(SampleCount(seconds), out.size() - offset);
    const float decay = kSixtyDecibels / seconds;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        float value = 0.0f;
        // Higher harmonics are quieter and die sooner, as on a real string.
        for (int harmonic = 1; harmonic <= 4; ++harmonic) {
            const auto h = static_cast<float>(harmonic);
            // Harmonic 4 starts at 1/8 of the first one's level (4 times the root of 4), and its
            // exponent falls four times as fast.
            value += std::sin(kTwoPi * frequency * h * t) * std::exp(-decay * h * t) /
                     (h * std::sqrt(h));
        }
        out[offset + i] += value * Attack(t, 0.002f);
    }
}

AudioClip ToClip(std::vector<float> signal, float peak) {
    // A clip shorter than the fade is faded over its whole length.
    const std::size_t fade = std::min(SampleCount(kFadeOutSeconds), signal.size());
    for (std::size_t i = 0; i < fade; ++i) {
        // Counts back from the end: with a fade of 220 the last sample is multiplied by 0, the one
        // before by 1/220, and so on up to 219/220.
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // Measured after the fade, so the peak holds for the samples that end up in the clip.
    float loudest = 0.0f;
    for (float value : signal) loudest = std::max(loudest, std::abs(value));
    // A silent or empty signal gets gain 0 instead of a division by zero. A loudest sample of 2.0
    // with peak 0.5 gives gain 0.25.
    const float gain = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;

    AudioClip clip;
    clip.sampleRate = SoundSynth::kSampleRate;
    clip.samples.reserve(signal.size());
    for (float value : signal) {
        // The gain keeps the product within -1..1, so the rounded value fits 16 bits.
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(value * gain * 32767.0f)));
    }
    return clip;
}

}  // namespace

AudioClip SoundSynth::Pluck(float frequency, float seconds, float peak) {
    std::vector<float> signal(SampleCount(seconds), 0.0f);
    AddPluck(signal, 0, frequency, seconds);
    return ToClip(std::move(signal), peak);
}

AudioClip SoundSynth::Thump(float startFrequency, float endFrequency, float seconds, float peak) {
    std::vector<float> signal(SampleCount(seconds), 0.0f);
    const float decay = kSixtyDecibels / seconds;
    // The seed is fixed, so equal arguments give an equal thump.
    Random noise(7);
    float phase = 0.0f;
    float dull = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = Time(i);
        // The pitch drop in the first few tens of milliseconds is what reads as weight.
        const float frequency =
            endFrequency + (startFrequency - endFrequency) * std::exp(-t / 0.03f);
        // The phase is summed step by step because the frequency changes: sin(2 pi f t) with a
        // moving f would bend the pitch further than intended.
        phase += kTwoPi * frequency / kRate;
        const float body = std::sin(phase) * std::exp(-decay * t);
        // A dull knock of low-passed noise marks the moment of contact.
        dull += 0.05f * (noise.Range(-1.0f, 1.0f) - dull);
        const float knock = dull * 2.0f * std::exp(-t / 0.006f);
        signal[i] = (body + knock) * Attack(t, 0.001f);
    }
    return ToClip(std::move(signal), peak);
}

AudioClip SoundSynth::NoiseBurst(float startCutoff, float endCutoff, float seconds, float peak,
                                 std::uint32_t seed) {
    std::vector<float> signal(SampleCount(seconds), 0.0f);
    const float decay = kSixtyDecibels / seconds;
    Random noise(seed);
    // Two one-pole stages: a gentler slope than one, so the burst sounds wet, not hissy.
    float first = 0.0f;
    float second = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = Time(i);
        const float progress = t / seconds;
        // Slides by equal ratios in equal times, as pitch is heard: from 4000 to 1000 Hz it passes
        // 2000 halfway. Both cutoffs must be above zero for the ratio and its power to make sense.
        const float cutoff = startCutoff * std::pow(endCutoff / startCutoff, progress);
        // The share of the remaining gap the filter closes per sample; it nears 1 as the cutoff
        // rises, which lets more of the noise through.
        const float step = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
        first += step * (noise.Range(-1.0f, 1.0f) - first);
        second += step * (first - second);
        signal[i] = second * std::exp(-decay * t) * Attack(t, 0.004f);
    }
    return ToClip(std::move(signal), peak);
}

AudioClip SoundSynth::Arpeggio(std::span<const float> frequencies, float noteSpacing,
                               float noteSeconds, float peak) {
    // Start time of the last note. Taking at least 1 keeps the unsigned subtraction from wrapping
    // for an empty list, which yields silence of `noteSeconds`. Three notes 0.1 s apart that ring
    // for 0.5 s make 0.7 s.
    const float last =
        noteSpacing * static_cast<float>(std::max<std::size_t>(frequencies.size(), 1) - 1);
    std::vector<float> signal(SampleCount(last + noteSeconds), 0.0f);
    for (std::size_t note = 0; note < frequencies.size(); ++note) {
        const std::size_t offset = SampleCount(noteSpacing * static_cast<float>(note));
        AddPluck(signal, offset, frequencies[note], noteSeconds);
    }
    return ToClip(std::move(signal), peak);
}

AudioClip SoundSynth::Tick(float frequency, float seconds, float peak) {
    std::vector<float> signal(SampleCount(seconds), 0.0f);
    Random noise(11);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float t = Time(i);
        // The decay scales with the clip: at its end the tone is down to exp(-5), under 1 %.
        const float tone = std::sin(kTwoPi * frequency * t) * std::exp(-t / (seconds * 0.2f));
        const float grit = noise.Range(-1.0f, 1.0f) * 0.4f * std::exp(-t / 0.0015f);
        signal[i] = (tone + grit) * Attack(t, 0.0003f);
    }
    return ToClip(std::move(signal), peak);
}

}  // namespace engine
