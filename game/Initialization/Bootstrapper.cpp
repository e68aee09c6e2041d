/*
 * Takes the game from an enabled component to its start event. OnEnable lets the player settle an
 * unreadable save first, then Begin shows the consent view or goes straight on. Both ways meet in
 * PrivacyAndTermsAccepted, which starts the ads, applies the switches and launches the delayed
 * event.
 */
#include "game/Initialization/Bootstrapper.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/View.h"
#include "engine/vibration/VibrationService.h"
#include "game/Ads/AdsManager.h"
#include "game/InGame/Events/GameEvents.h"
#include "game/Player/PlayerData.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"
#include "game/UI/Common/SaveProblemPanel.h"

namespace game {

void Bootstrapper::SetSaveProblemPanel(SaveProblemPanel* panel) {
    _saveProblem = panel;
}

void Bootstrapper::OnEnable() {
    // Without a panel the game begins despite the problem. PlayerData refuses to save while the
    // problem stands, so the unread file is not overwritten.
    if (!PlayerData::Instance().ReadProblem().empty() && _saveProblem) {
        // The callback may run much later, so it holds a Ref and tests it before use.
        engine::Ref<Bootstrapper> self = this;
        _saveProblem->ShowProblem([self] {
            if (self) self->Begin();
        });
        return;
    }
    Begin();
}

void Bootstrapper::Begin() {
    if (PlayerData::Instance().PrivacyAndTermsAccepted) {
        PrivacyAndTermsAccepted();
    } else {
        ShowPrivacyAndTerms();
    }
}

void Bootstrapper::ShowPrivacyAndTerms() {
    if (_gdprView) _gdprView->Show(true);
}

void Bootstrapper::PrivacyAndTermsAccepted() {
    // Enabling the object again must not start a second game.
    if (_started) return;
    _started = true;
    PlayerData& player = PlayerData::Instance();
    // Consent is written only the first time; a start with consent already on record saves nothing
    // here.
    if (!player.PrivacyAndTermsAccepted) {
        player.PrivacyAndTermsAccepted = true;
        player.Save();
    }
    if (_gdprView && _gdprView->gameObject().ActiveSelf()) _gdprView->Hide(false);
    if (AdsManager* ads = AdsManager::instance()) ads->InitializeAds();
    SetSettings();
    StartRoutine(StartGame());
}

void Bootstrapper::ShowPrivacy() const {
    if (!engine::OpenUrl(_privacyPolicyUrl))
        engine::Log::Warning("[Bootstrapper] cannot open the privacy policy page");
}

void Bootstrapper::ShowTerms() const {
    ShowPrivacy();
}

void Bootstrapper::SetSettings() {
    const PlayerData& player = PlayerData::Instance();
    SoundManager::SetAllMuted(!player.SoundOn);
    if (engine::VibrationService* vibration = VibrationManager::Service())
        vibration->SetEnabled(player.VibrationOn);
}

void Bootstrapper::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) SetSettings();
}

engine::Routine Bootstrapper::StartGame() {
    // Counts real time, so a changed time scale does not alter the wait.
    co_await engine::WaitForSecondsRealtime(kStartDelaySeconds);
    App().Events().Execute(GameEvents::GameStarted);
}

}  // namespace game
