/*
 * Queues browser key presses and gamepad buttons as the application's key input. The keyboard
 * comes through a callback that the constructor registers, with the object's own address as its
 * data, so the object must stay in place while the callback can fire. Gamepads are sampled
 * instead: PollGamepads compares each button with its state at the previous poll, so it has to be
 * called regularly, and a tap that falls between two polls is missed.
 */
#include "engine/backends/web/WebKeys.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"

namespace engine {
namespace {

// The standard layout's buttons, by their index in the Gamepad API.
std::optional<Key> PadKeyFor(int button) {
    // Buttons 6 to 11 and those above 15 press nothing.
    switch (button) {
        case 0:
            return Key::PadA;
        case 1:
            return Key::PadB;
        case 2:
            return Key::PadX;
        case 3:
            return Key::PadY;
        case 4:
            return Key::PadLeftShoulder;
        case 5:
            return Key::PadRightShoulder;
        case 12:
            return Key::PadUp;
        case 13:
            return Key::PadDown;
        case 14:
            return Key::PadLeft;
        case 15:
            return Key::PadRight;
        default:
            return std::nullopt;
    }
}

// A key that types a character has that character (one code point) as its DOM "key" value;
// the others have names ("Shift", "Enter").
bool Types(const EmscriptenKeyboardEvent& event) {
    // The first byte of a UTF-8 character tells its length. "é" starts with 0xC3, so 2 bytes are
    // expected and 2 found: it types. "Shift" starts with an ASCII byte, so 1 is expected but 5
    // found: it does not. An empty value fails on its length, and Ctrl or Meta marks a shortcut,
    // not text.
    const auto length = std::strlen(event.key);
    const auto first = static_cast<unsigned char>(event.key[0]);
    const std::size_t codePoint = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    return length > 0 && length == codePoint && first >= 0x20 && event.ctrlKey == 0 &&
           event.metaKey == 0;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
    KeyInput& keys = static_cast<WebKeys*>(data)->app->Keys();
    // One press can queue both: "t" gives the text "t" and then Key::T.
    if (Types(*event)) keys.QueueText(event->key);
    const std::optional<Key> key = WebKeys::KeyFor(event->key);
    // Keys the game has no use for stay with the browser, even if their text was queued.
    if (!key) return EM_FALSE;
    keys.Queue(*key, event->shiftKey != 0);
    // Taken: Tab would move the page's focus off the game, arrows and space would scroll.
    return EM_TRUE;
}

}  // namespace

std::optional<Key> WebKeys::KeyFor(const char* domKey) {
    // The comparison is exact and the DOM value follows Shift and Caps Lock, so letters are listed
    // in both cases.
    static constexpr struct {
        const char* name;
        Key key;
    } kKeys[] = {
        {"Tab", Key::Tab},
        {"Enter", Key::Return},
        {" ", Key::Space},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"t", Key::T},
        {"T", Key::T},
        {"h", Key::H},
        {"H", Key::H},
    };
    for (const auto& entry : kKeys) {
        if (std::strcmp(entry.name, domKey) == 0) return entry.key;
    }
    return std::nullopt;
}

WebKeys::WebKeys(Application& application) : app(&application) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyDown);
}

void WebKeys::PollGamepads() {
    // The status calls below read from this sample, so it must be taken anew at each poll.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(emscripten_get_num_gamepads(), kPads);
    for (int index = 0; index < count; ++index) {
        EmscriptenGamepadEvent state;
        // The indexes in PadKeyFor hold only for the standard mapping; a pad with another layout
        // would press the wrong keys.
        if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected || std::strcmp(state.mapping, "standard") != 0) {
            continue;
        }
        Pad& pad = _pads[static_cast<std::size_t>(index)];
        for (int button = 0; button < std::min(state.numButtons, kButtons); ++button) {
            const bool down = state.digitalButton[button] != 0;
            bool& held = pad.held[static_cast<std::size_t>(button)];
            // Only the change from up to down counts: up, down, down, up, down over five polls
            // queues two presses.
            if (down && !held) {
                if (const std::optional<Key> key = PadKeyFor(button)) app->Keys().Queue(*key);
            }
            held = down;
        }
        // Axes 0 and 1 are the left stick's in the standard layout. Each pad has its own stick
        // state, so two pads do not disturb each other.
        if (state.numAxes >= 2) {
            pad.stick.Move(true, static_cast<float>(state.axis[0]), app->Keys());
            pad.stick.Move(false, static_cast<float>(state.axis[1]), app->Keys());
        }
    }
}

}  // namespace engine
