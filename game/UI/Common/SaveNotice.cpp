/*
 * Watches the player data for a saving problem and shows it in a view for a limited time. One flag
 * remembers that the present problem was told, and the hide time doubles as the sign that the
 * notice is up.
 */
#include "game/UI/Common/SaveNotice.h"

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Player/PlayerData.h"

namespace game {

void SaveNotice::SetView(engine::View* view) {
    _view = view;
}

void SaveNotice::SetMessage(engine::Text* message) {
    _message = message;
}

void SaveNotice::Update() {
    const PlayerData& player = PlayerData::Instance();
    const std::string& problem =
        player.SavingOff().empty() ? player.SaveProblem() : player.SavingOff();
    // Unscaled: a paused game still shows and takes away the notice.
    const float now = App().GetTime().UnscaledTime();
    if (!problem.empty() && !_told) {
        _told = true;
        _hideAt = now + kShownSeconds;
        if (_message) _message->SetText(problem);
        if (_view) _view->Show();
    } else if (problem.empty()) {
        // Only rearms the notice; one already showing stays until its time is up.
        _told = false;
    }
    if (Shown() && now >= _hideAt) {
        _hideAt = 0.0f;
        if (_view) _view->Hide();
    }
}

}  // namespace game
