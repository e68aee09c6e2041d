#include "engine/audio/SoundBank.h"

#include <array>
#include <future>
#include <utility>

#include "engine/audio/SoundSynth.h"

namespace engine {

SoundBank SoundBank::Synthesised(Threads threads) {
    // C major, C5 up to C6: the win jingle should sound like an arrival.
    static constexpr std::array<float, 4> kWinNotes{523.25f, 659.25f, 783.99f, 1046.50f};
    // E5 down to B4: falling, where a placement lands.
    static constexpr std::array<float, 2> kReturnNotes{659.25f, 493.88f};
    using Recipe = AudioClip (*)();
    constexpr std::array<std::pair<const char*, Recipe>, 7> kRecipes{{
        {"OnItemTap", [] { return SoundSynth::Pluck(587.33f, 0.22f, 0.5f); }},
        {"OnItemPlace", [] { return SoundSynth::Thump(150.0f, 55.0f, 0.25f, 0.8f); }},
        {"OnItemReturn", [] { return SoundSynth::Arpeggio(kReturnNotes, 0.07f, 0.16f, 0.4f); }},
        {"PaintSplat", [] { return SoundSynth::NoiseBurst(6000.0f, 400.0f, 0.32f, 0.5f, 3); }},
        {"LevelComplete", [] { return SoundSynth::Arpeggio(kWinNotes, 0.11f, 0.5f, 0.5f); }},
        {"OnGridDrag", [] { return SoundSynth::Tick(2400.0f, 0.018f, 0.25f); }},
        {"UIClick", [] { return SoundSynth::Tick(1400.0f, 0.04f, 0.4f); }},
    }};
    SoundBank bank;
#ifdef __EMSCRIPTEN__
    threads = Threads::Caller;  // the browser build has no threads
#endif
    if (threads == Threads::Caller) {
        for (const auto& [name, recipe] : kRecipes) bank.Add(name, recipe());
        return bank;
    }
    // Each clip is its own pure function of fixed numbers: made side by side, they come out
    // the same, in the time of the longest.
    std::array<std::future<AudioClip>, kRecipes.size()> clips;
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
        clips[i] = std::async(std::launch::async, kRecipes[i].second);
    for (std::size_t i = 0; i < kRecipes.size(); ++i) bank.Add(kRecipes[i].first, clips[i].get());
    return bank;
}

void SoundBank::Add(std::string name, AudioClip clip) {
    _clips.insert_or_assign(std::move(name), std::move(clip));
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    const auto found = _clips.find(name);
    return found == _clips.end() ? nullptr : &found->second;
}

}  // namespace engine
