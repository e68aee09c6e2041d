#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/KeyInput.h"
#include "engine/input/StickPresses.h"

namespace engine {

class Application;

// The page's keyboard and the browser's gamepads as the game's presses: the keys the game uses
// (their default actions on the page, such as moving the focus or scrolling, are held back), and
// the buttons and left stick of each gamepad with the standard layout, read once a frame.
class WebKeys {
public:
    // Listens on the page's window for `app`, which outlives this or is replaced.
    explicit WebKeys(Application& app);
    WebKeys(const WebKeys&) = delete;
    WebKeys& operator=(const WebKeys&) = delete;

    // Reads the gamepads; a button pressed since the last read presses once.
    void PollGamepads();

    // The game's key for a keyboard key (its DOM "key" value), none for keys it does not use.
    [[nodiscard]] static std::optional<Key> KeyFor(const char* domKey);

    // Where the presses go; WebLoop::Switch points them at another application.
    Application* app;

private:
    static constexpr int kPads = 4;
    static constexpr int kButtons = 16;
    struct Pad {
        std::array<bool, kButtons> held{};
        StickPresses stick;
    };
    std::array<Pad, kPads> _pads{};
};

}  // namespace engine
