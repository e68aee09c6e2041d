#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;
class SoundBank;

// Plays named sounds of a bank on a small pool of voices; when all are busy the
// one started longest ago is cut off. The game keeps one player for effects and
// one for the user interface, each with its own mute switch. On a silent device
// every call is accepted and nothing is played. The device must outlive the
// player.
class SoundEffectPlayer {
public:
    static constexpr int kVoices = 8;
    static constexpr std::size_t kHistorySize = 32;

    // One call to Play, as the player understood it.
    struct PlayRequest {
        std::string name;
        // Clamped to 0..1.
        float volume{1.0f};
        // Known and not muted: it reached the speakers if there are any.
        bool audible{false};

        friend bool operator==(const PlayRequest&, const PlayRequest&) = default;
    };

    // Copies the bank's clips into the device (when it is active).
    SoundEffectPlayer(const AudioDevice& device, const SoundBank& bank);
    ~SoundEffectPlayer();
    SoundEffectPlayer(const SoundEffectPlayer&) = delete;
    SoundEffectPlayer& operator=(const SoundEffectPlayer&) = delete;

    // Starts the sound at `volume` (0..1). An unknown name is logged as a
    // warning once per name and otherwise ignored; while muted nothing starts.
    void Play(std::string_view name, float volume = 1.0f);
    // Stops what is playing and keeps new sounds silent until UnmuteAll.
    void MuteAll();
    void UnmuteAll() noexcept { _muted = false; }
    [[nodiscard]] bool IsMuted() const noexcept { return _muted; }

    // The last kHistorySize calls to Play, oldest first.
    [[nodiscard]] const std::deque<PlayRequest>& History() const noexcept { return _history; }

private:
    void StopVoices();

    // OpenAL buffer per clip name; 0 on a silent device.
    std::map<std::string, unsigned int, std::less<>> _buffers;
    std::vector<unsigned int> _voices;
    std::size_t _nextVoice{0};
    std::set<std::string, std::less<>> _warnedNames;
    std::deque<PlayRequest> _history;
    bool _muted{false};
};

}  // namespace engine
