/*
 * Checks synthesised clips by measuring their samples rather than by comparing them with stored
 * recordings. Peak, Rms and CrossingRate reduce samples to loudness and a rough pitch. The table
 * test holds each named clip to its own length range and to shared loudness limits, reading one
 * bank built on first use; the later tests build their own banks and compare clips with one
 * another. Synthesis has to give the same samples on every run, whether on the calling thread or
 * on workers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/SoundBank.h"
#include "tests/CaseName.h"

namespace {

using engine::AudioClip;
using engine::SoundBank;

float Peak(std::span<const std::int16_t> samples) {
    int loudest = 0;
    // Taking the absolute value as an int gives 32768 for a sample of -32768, which 16 bits cannot
    // hold. A peak can therefore come out just above 1.
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return static_cast<float>(loudest) / 32767.0f;
}

float Rms(std::span<const std::int16_t> samples) {
    double sum = 0.0;
    // The cast makes the product a double, so a long loud clip cannot overflow the sum.
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    // An empty clip divides 0 by 0; the resulting NaN fails a greater-than check instead of
    // passing it.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0);
}

// Upward zero crossings per second: the pitch of a tone, roughly.
float CrossingRate(std::span<const std::int16_t> samples, int sampleRate) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Only the upward crossing counts, so a plain tone scores one per cycle: 4 crossings in
        // 441 samples at 44100 Hz give 400. Zero belongs to the upper side, so -1, 0, 1 counts
        // once.
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(sampleRate) /
           static_cast<float>(samples.size());
}

struct SoundCase {
    std::string name;
    float minSeconds;
    float maxSeconds;
};

class SynthesisedSounds : public testing::TestWithParam<SoundCase> {
protected:
    static const SoundBank& Bank() {
        // Built on the first call and then shared by every row of the table, so the sounds are not
        // synthesised again for each one.
        static const SoundBank bank = SoundBank::Synthesised();
        return bank;
    }
};

TEST_P(SynthesisedSounds, AreShortAudibleAndClean) {
    const AudioClip* clip = Bank().Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->Seconds(), GetParam().minSeconds);
    EXPECT_LE(clip->Seconds(), GetParam().maxSeconds);
    // Audible, but with headroom: nothing near the rails, so nothing clipped.
    EXPECT_GT(Peak(clip->samples), 0.2f);
    EXPECT_LT(Peak(clip->samples), 0.9f);
    // The peak alone would accept one stray sample in silence. A single sample at 0.5 among 4410
    // has an RMS of about 0.0075 and fails here.
    EXPECT_GT(Rms(clip->samples), 0.01f);
    // It starts and stops at rest, so a voice starting or cut at the end does not click.
    EXPECT_LT(std::abs(clip->samples.front()), 200);
    EXPECT_EQ(clip->samples.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynthesisedSounds,
    testing::Values(SoundCase{"OnItemTap", 0.1f, 0.4f}, SoundCase{"OnItemPlace", 0.1f, 0.4f},
                    SoundCase{"OnItemReturn", 0.15f, 0.4f}, SoundCase{"PaintSplat", 0.15f, 0.5f},
                    SoundCase{"LevelComplete", 0.5f, 1.5f}, SoundCase{"OnGridDrag", 0.005f, 0.03f},
                    SoundCase{"UIClick", 0.01f, 0.08f}),
    CaseName());

TEST(SoundBank, EachSoundIsItsOwn) {
    const SoundBank bank = SoundBank::Synthesised();
    ASSERT_EQ(bank.All().size(), 7u);
    for (auto a = bank.All().begin(); a != bank.All().end(); ++a) {
        // Starting after a compares each pair once and never a clip with itself: 7 clips make 21
        // pairs.
        for (auto b = std::next(a); b != bank.All().end(); ++b) {
            EXPECT_NE(a->second.samples, b->second.samples) << a->first << " vs " << b->first;
        }
    }
}

TEST(SoundBank, SynthesisIsRepeatable) {
    EXPECT_EQ(SoundBank::Synthesised().Find("PaintSplat")->samples,
              SoundBank::Synthesised().Find("PaintSplat")->samples);
}

// Made side by side on workers, every clip is sample for sample the one made in turn.
TEST(SoundBank, WorkersMakeTheSameClipsAsOneThread) {
    const SoundBank inTurn = SoundBank::Synthesised(SoundBank::Threads::Caller);
    const SoundBank onWorkers = SoundBank::Synthesised(SoundBank::Threads::Workers);
    // With equal counts, finding each name of one bank in the other also proves that the other has
    // no extra clips.
    ASSERT_EQ(onWorkers.All().size(), inTurn.All().size());
    for (const auto& [name, clip] : inTurn.All()) {
        const AudioClip* other = onWorkers.Find(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_EQ(other->sampleRate, clip.sampleRate) << name;
        EXPECT_EQ(other->samples, clip.samples) << name;
    }
}

TEST(SoundBank, ThumpIsLowAndTapIsHigher) {
    const SoundBank bank = SoundBank::Synthesised();
    const AudioClip& thump = *bank.Find("OnItemPlace");
    const AudioClip& tap = *bank.Find("OnItemTap");
    EXPECT_LT(CrossingRate(thump.samples, thump.sampleRate), 200.0f);
    EXPECT_GT(CrossingRate(tap.samples, tap.sampleRate), 400.0f);
}

TEST(SoundBank, WinJingleRises) {
    const SoundBank bank = SoundBank::Synthesised();
    const AudioClip& jingle = *bank.Find("LevelComplete");
    const std::span<const std::int16_t> all(jingle.samples);
    // The first note alone, then the stretch where the last note rings alone.
    const auto note = static_cast<std::size_t>(0.1f * static_cast<float>(jingle.sampleRate));
    // This stretch runs from about sample 14994 to 19404, or 0.34 to 0.44 seconds. That fits
    // inside the 0.5 seconds the table demands of this clip; a shorter jingle would put the
    // subspan out of range.
    const auto lastStart = static_cast<std::size_t>(0.34f * static_cast<float>(jingle.sampleRate));
    // The factor asks for a clear rise: a first note measured at 500 needs a last one above 750.
    EXPECT_LT(CrossingRate(all.subspan(0, note), jingle.sampleRate) * 1.5f,
              CrossingRate(all.subspan(lastStart, note), jingle.sampleRate));
}

TEST(SoundBank, FindsByNameAndAddReplaces) {
    SoundBank bank;
    EXPECT_EQ(bank.Find("Beep"), nullptr);
    bank.Add("Beep", AudioClip{{1, 2, 3}, 8000});
    // The second clip differs from the first, so finding {4} shows that it took the first one's
    // place.
    bank.Add("Beep", AudioClip{{4}, 8000});
    ASSERT_NE(bank.Find("Beep"), nullptr);
    EXPECT_EQ(bank.Find("Beep")->samples, std::vector<std::int16_t>{4});
    // Names match by exact case.
    EXPECT_EQ(bank.Find("beep"), nullptr);
}

}  // namespace
