/*
 * Runs a share as a routine over three frames: hide the button, request the screenshot, bring the
 * two views back. The button's own visibility follows the level instead: Awake hides it, and a
 * loaded level shows it again and empties the notice.
 */
#include "game/UI/Common/ScreenshotButton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/UI/Common/ScreenshotUtility.h"

namespace game {
namespace {

// On the global runner, so that the share runs to its end whatever happens to the win screen's
// objects in the meantime.
engine::Routine ShareOnce(engine::Ref<ScreenshotButton> button) {
    if (button) button->HideButton();
    // Lets a frame pass after hiding, so that the button is not in the picture.
    co_await engine::NextFrame();
    // A notice can come seconds later, when this routine has ended, so the callback carries its
    // own reference and checks it before use.
    ScreenshotUtility::ShareScreenshotWithText([button](const std::string& notice) {
        if (button) button->ShowNotice(notice);
    });
    // The picture is taken once the frame is drawn, so the views may come back only in the next
    // one.
    co_await engine::NextFrame();
    if (button) button->ShowUI();
}

}  // namespace

void ScreenshotButton::SetLevelNameView(engine::View* view) {
    _levelNameView = view;
}

void ScreenshotButton::SetWinUIView(engine::View* view) {
    _winUIView = view;
}

void ScreenshotButton::SetNoticeLabel(engine::Text* label) {
    _noticeLabel = label;
}

void ScreenshotButton::ShowNotice(const std::string& text) {
    if (_noticeLabel) _noticeLabel->SetText(text);
}

void ScreenshotButton::Awake() {
    engine::Button* button = gameObject().GetComponentInChildren<engine::Button>(true);
    _button = button;
    // The canvas group comes from the button's own object; without a button there is none, and
    // showing and hiding do nothing.
    if (button != nullptr) _canvasGroup = button->gameObject().GetComponent<engine::CanvasGroup>();
    // Nothing to share before a room has been loaded.
    HideButton();
}

void ScreenshotButton::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnLevelLoaded, this,
                       &ScreenshotButton::OnLevelLoaded);
}

void ScreenshotButton::OnDisable() {
    _subscriptions.Clear();
}

void ScreenshotButton::OnLevelLoaded(const LevelData* /*levelData*/, bool /*firstSet*/) {
    ShowButton();
    ShowNotice("");
}

void ScreenshotButton::ShowButton() {
    if (_canvasGroup) _canvasGroup->SetAlpha(1.0f);
    if (!_button) return;
    _button->SetInteractable(true);
    _button->gameObject().SetActive(true);
}

void ScreenshotButton::HideButton() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
    if (!_button) return;
    _button->SetInteractable(false);
    _button->gameObject().SetActive(false);
}

void ScreenshotButton::ShowUI() {
    if (_levelNameView) _levelNameView->Show(false);
    if (_winUIView) _winUIView->Show(false);
}

void ScreenshotButton::HideUI() {
    if (_levelNameView) _levelNameView->Hide(false);
    if (_winUIView) _winUIView->Hide(false);
}

void ScreenshotButton::TakeSreenshot() {
    App().Routines().Start(ShareOnce(this));
}

}  // namespace game
