#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class View;
}  // namespace engine

namespace game {

class LevelData;

// The win screen's share button. It shares a screenshot of the room once per level: hidden
// from its creation until a level loads, and once used until the next one loads.
//
// NOTE: the button (with its canvas group) sits on this object or below it, and the
// component stays on an object that is never hidden: hiding deactivates the button's object,
// and on this object that would also stop it hearing that the next level loaded.
class ScreenshotButton final : public engine::Component {
public:
    void SetLevelNameView(engine::View* view);
    void SetWinUIView(engine::View* view);
    // Where the platform's word about a share shows (where the picture went when nothing could
    // open it); empty until then and again once the next level loads.
    void SetNoticeLabel(engine::Text* label);

    void ShowButton();
    void HideButton();
    // The two views, at once.
    void ShowUI();
    void HideUI();
    // Hides the button, shares a screenshot of the frame after, then shows the two views again.
    void TakeSreenshot();
    void ShowNotice(const std::string& text);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelLoaded(const LevelData* levelData, bool firstSet);

    engine::Ref<engine::View> _levelNameView;
    engine::Ref<engine::View> _winUIView;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _noticeLabel;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
