#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sound clips by name. Immutable once built; players copy what they need, so a
// bank may go away after the players that use it are made.
class SoundBank {
public:
    using Clips = std::map<std::string, AudioClip, std::less<>>;

    // The game's sound effects, synthesised on the spot: "OnItemTap" (a soft
    // pluck), "OnItemPlace" (a low thump), "OnItemReturn" (two falling notes),
    // "PaintSplat" (a wet noise burst), "LevelComplete" (a rising arpeggio),
    // "OnGridDrag" (a tiny tick) and "UIClick" (a button click). Each clip on a worker thread of
    // its own, or all in turn on the caller's (always so in the browser build); the clips are the
    // same either way.
    enum class Threads { Workers, Caller };
    [[nodiscard]] static SoundBank Synthesised(Threads threads = Threads::Workers);

    // Replaces any clip of the same name.
    void Add(std::string name, AudioClip clip);
    // The clip, or nullptr when there is none of that name.
    [[nodiscard]] const AudioClip* Find(std::string_view name) const;
    [[nodiscard]] const Clips& All() const noexcept { return _clips; }

private:
    Clips _clips;
};

}  // namespace engine
