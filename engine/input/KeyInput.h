#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys and gamepad buttons the engine reports; what they do is the game's to decide.
enum class Key {
    Tab,
    Return,
    Space,
    Escape,
    Up,
    Down,
    Left,
    Right,
    T,
    H,
    PadA,
    PadB,
    PadX,
    PadY,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Backspace,
};

struct KeyPress {
    Key key{Key::Tab};
    bool shift{false};
    bool operator==(const KeyPress&) const = default;
};

// The presses of keys and gamepad buttons. Backends (or a test) queue them at any time;
// Application::Step hands the queued ones to the frame, which sees each exactly once.
class KeyInput {
public:
    void Queue(KeyPress press) {
        if (_observer) _observer(press);
        _pending.push_back(press);
    }
    void Queue(Key key, bool shift = false) { Queue(KeyPress{key, shift}); }

    // Sees every press as it is queued (a recorder); empty for none.
    using Observer = std::function<void(KeyPress)>;
    void SetObserver(Observer observer) { _observer = std::move(observer); }

    // Text typed (UTF-8), as the platform's keyboard and input method make it: apart from the
    // presses, which the same keys may also give.
    void QueueText(std::string_view text) { _pendingText += text; }

    // Called once at the start of each frame by Application::Step.
    void BeginFrame() {
        _frame.swap(_pending);
        _pending.clear();
        _frameText.swap(_pendingText);
        _pendingText.clear();
    }
    // This frame's presses, oldest first.
    [[nodiscard]] const std::vector<KeyPress>& Pressed() const noexcept { return _frame; }
    // This frame's typed text.
    [[nodiscard]] const std::string& Typed() const noexcept { return _frameText; }

private:
    Observer _observer;
    std::vector<KeyPress> _pending;
    std::vector<KeyPress> _frame;
    std::string _pendingText;
    std::string _frameText;
};

}  // namespace engine
