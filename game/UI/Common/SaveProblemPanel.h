#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

// The screen for a save that exists but cannot be read: says why, and lets the player try again
// or start a new game, which keeps the old file aside. Nothing else starts meanwhile.
class SaveProblemPanel final : public engine::Component {
public:
    void SetView(engine::View* view);
    void SetMessage(engine::Text* message);

    // Shows PlayerData's read problem; `resolved` runs once the save can be used again.
    void ShowProblem(std::function<void()> resolved);
    // The "Try again" button.
    void Retry();
    // The "New game" button.
    void StartNewGame();

private:
    void Close();

    engine::Ref<engine::View> _view;
    engine::Ref<engine::Text> _message;
    std::function<void()> _resolved;
};

}  // namespace game
