#include "game/Editor/EditorKeys.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/input/KeyInput.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Text.h"
#include "game/InGame/Controls/KeyboardPlay.h"

namespace game {
namespace {

// Takes the last character (all of its UTF-8 bytes) off the end.
void DropLast(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;
    }
}

}  // namespace

EditorKeys::EditorKeys() = default;
EditorKeys::~EditorKeys() = default;

void EditorKeys::Configure(engine::FocusRing& ring) {
    _ring = &ring;
}

void EditorKeys::Type(engine::Text& label, std::string name,
                      std::function<void(std::optional<std::string>)> done) {
    _label = &label;
    _name = std::move(name);
    _done = std::move(done);
    ShowName();
}

void EditorKeys::Update() {
    const engine::KeyInput& keys = App().Keys();
    if (Typing()) {
        // A frame's Backspaces before its text: a frame rarely holds both, and the platforms
        // do not say in which order they came.
        for (const engine::KeyPress& press : keys.Pressed()) {
            if (press.key == engine::Key::Backspace) DropLast(_name);
        }
        for (const char c : keys.Typed()) {
            // A character begun before the limit is finished, so the name stays valid UTF-8.
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && (_name.size() < kMaxName || (byte & 0xC0) == 0x80)) _name += c;
        }
        for (const engine::KeyPress& press : keys.Pressed()) {
            if (press.key == engine::Key::Return || press.key == engine::Key::Escape) {
                // The callback may end this screen: nothing of this is used after it.
                const auto done = std::exchange(_done, nullptr);
                done(press.key == engine::Key::Return ? std::optional(_name) : std::nullopt);
                return;
            }
        }
        ShowName();
        return;
    }
    if (!_ring) return;
    for (const engine::KeyPress& press : keys.Pressed()) {
        const std::optional<KeyboardPlay::Action> action = KeyboardPlay::ActionFor(press);
        if (!action) continue;
        switch (*action) {
            case KeyboardPlay::Action::Next:
            case KeyboardPlay::Action::Right:
            case KeyboardPlay::Action::Down:
                _ring->Step(1);
                break;
            case KeyboardPlay::Action::Previous:
            case KeyboardPlay::Action::Left:
            case KeyboardPlay::Action::Up:
                _ring->Step(-1);
                break;
            case KeyboardPlay::Action::Confirm:
                _ring->Press();
                break;
            case KeyboardPlay::Action::Turn:
            case KeyboardPlay::Action::Back:
            case KeyboardPlay::Action::Hint:
                break;
        }
    }
}

void EditorKeys::ShowName() {
    if (_label) _label->SetText("name: " + _name + "_");
}

}  // namespace game
