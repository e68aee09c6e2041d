#include "engine/audio/SoundBank.h"

#include <array>

#include "engine/audio/SoundSynth.h"

namespace engine {

SoundBank SoundBank::Synthesised() {
    // C major, C5 up to C6: the win jingle should sound like an arrival.
    constexpr std::array<float, 4> kWinNotes{523.25f, 659.25f, 783.99f, 1046.50f};
    SoundBank bank;
    bank.Add("OnItemTap", SoundSynth::Pluck(587.33f, 0.22f, 0.5f));
    bank.Add("OnItemPlace", SoundSynth::Thump(150.0f, 55.0f, 0.25f, 0.8f));
    bank.Add("PaintSplat", SoundSynth::NoiseBurst(6000.0f, 400.0f, 0.32f, 0.5f, 3));
    bank.Add("LevelComplete", SoundSynth::Arpeggio(kWinNotes, 0.11f, 0.5f, 0.5f));
    bank.Add("OnGridDrag", SoundSynth::Tick(2400.0f, 0.018f, 0.25f));
    bank.Add("UIClick", SoundSynth::Tick(1400.0f, 0.04f, 0.4f));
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
