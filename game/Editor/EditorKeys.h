#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FocusRing;
class Text;
}  // namespace engine

namespace game {

// The editor's screen by keyboard, as the game's other screens: Tab (or the arrows, or the
// shoulder buttons) moves the focus over its buttons and Enter presses the focused one. While
// the level's name is typed the keys type it instead: Enter keeps it, Escape drops it and
// Backspace takes the last character back.
class EditorKeys final : public engine::Component {
public:
    static constexpr std::size_t kMaxName = 40;

    EditorKeys();
    ~EditorKeys() override;

    void Configure(engine::FocusRing& ring);
    // Types into `label` from `name`; `done` gets the name kept, or nullopt when dropped.
    void Type(engine::Text& label, std::string name,
              std::function<void(std::optional<std::string>)> done);
    [[nodiscard]] bool Typing() const noexcept { return static_cast<bool>(_done); }
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }

protected:
    void Update() override;

private:
    void ShowName();

    engine::Ref<engine::FocusRing> _ring;
    engine::Ref<engine::Text> _label;
    std::string _name;
    std::function<void(std::optional<std::string>)> _done;
};

}  // namespace game
