/*
 * Holds the player at an unreadable save until it is read after all or replaced by a new game.
 * ShowProblem stores what should happen next, and both ways out reach it through Close. A failed
 * retry keeps the screen up with the latest reason.
 */
#include "game/UI/Common/SaveProblemPanel.h"

#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Player/PlayerData.h"

namespace game {

void SaveProblemPanel::SetView(engine::View* view) {
    _view = view;
}

void SaveProblemPanel::SetMessage(engine::Text* message) {
    _message = message;
}

void SaveProblemPanel::ShowProblem(std::function<void()> resolved) {
    _resolved = std::move(resolved);
    if (_message) _message->SetText(PlayerData::Instance().ReadProblem());
    if (_view) _view->Show(false);
}

void SaveProblemPanel::Retry() {
    PlayerData& player = PlayerData::Instance();
    if (player.RetryRead()) {
        Close();
    } else if (_message) {
        _message->SetText(player.ReadProblem());
    }
}

void SaveProblemPanel::StartNewGame() {
    PlayerData::Instance().StartOver();
    Close();
}

void SaveProblemPanel::Close() {
    if (_view) _view->Hide(false);
    // Emptied before the call, so it runs once and may itself store a new one through ShowProblem.
    if (std::function<void()> resolved = std::exchange(_resolved, nullptr)) resolved();
}

}  // namespace game
