#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class View;
}

namespace game {

class SaveProblemPanel;

// Starts the game once the player has accepted the privacy policy and terms: starts the ads,
// applies the sound and vibration switches and, a real second later, raises "GameStarted".
// A save that cannot be read is settled first, on its own screen.
class Bootstrapper final : public engine::Component {
public:
    static constexpr float kStartDelaySeconds = 1.0f;

    void SetGdprView(engine::View* view) noexcept { _gdprView = view; }
    void SetSaveProblemPanel(SaveProblemPanel* panel);
    void SetPrivacyPolicyUrl(std::string url) { _privacyPolicyUrl = std::move(url); }

    void ShowPrivacyAndTerms();
    // The consent view's accept control; also run at start when consent was given before.
    void PrivacyAndTermsAccepted();
    // The consent view's two links open the same policy page.
    void ShowPrivacy() const;
    void ShowTerms() const;
    void SetSettings();

protected:
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    // Asks for consent, or starts at once when it was given before.
    void Begin();
    engine::Routine StartGame();

    engine::Ref<engine::View> _gdprView;
    engine::Ref<SaveProblemPanel> _saveProblem;
    std::string _privacyPolicyUrl;
    bool _started{false};
};

}  // namespace game
