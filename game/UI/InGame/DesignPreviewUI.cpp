/*
 * Shows the state of one design entry and turns taps on it into calls to its panel. SetPreview has
 * to come first, as it stores the panel and id a tap needs, and Show then lets taps through. From
 * there the panel drives the look through Select, Unselect, Unlock and RefuseUnlock. The frame,
 * the shaking lock and the refusal label each have a tween of their own, so one can restart
 * without disturbing the others.
 */
#include "game/UI/InGame/DesignPreviewUI.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/UI/InGame/DesignPanel.h"

namespace game {
namespace {
// Full left and right swings in one shake: three in 0.45 s, so 0.15 s each.
constexpr float kShakeSwings = 3.0f;
}  // namespace

void DesignPreviewUI::SetTopColor(engine::UiImage* topColor) {
    _topColor = topColor;
}

void DesignPreviewUI::SetBottomColor(engine::UiImage* bottomColor) {
    _bottomColor = bottomColor;
}

void DesignPreviewUI::SetSelectBorder(engine::UiImage* selectBorder) {
    _selectBorder = selectBorder;
}

void DesignPreviewUI::SetLockCanvasGroup(engine::CanvasGroup* lockCanvasGroup) {
    _lockCanvasGroup = lockCanvasGroup;
}

void DesignPreviewUI::SetPriceText(engine::Text* priceText) {
    _priceText = priceText;
}

void DesignPreviewUI::SetLockIcon(engine::Transform* lockIcon) {
    _lockIcon = lockIcon != nullptr ? &lockIcon->gameObject() : nullptr;
}

void DesignPreviewUI::SetRefusalLabel(engine::CanvasGroup* refusalLabel) {
    _refusalLabel = refusalLabel;
}

void DesignPreviewUI::SetPreview(DesignPanel& designPanel, int id, bool locked, int price,
                                 engine::Color topColor, engine::Color bottomColor) {
    SetPreview(designPanel, id, locked, price);
    if (_topColor) _topColor->SetColor(topColor);
    if (_bottomColor) _bottomColor->SetColor(bottomColor);
}

void DesignPreviewUI::SetPreview(DesignPanel& designPanel, int id, bool locked, int price) {
    _id = id;
    _designPanel = &designPanel;
    _locked = locked;
    if (_lockCanvasGroup) _lockCanvasGroup->SetAlpha(locked ? 1.0f : 0.0f);
    if (_priceText) _priceText->SetText(std::to_string(price));
}

void DesignPreviewUI::Show() {
    // Set before the border check, so an entry without a frame still takes taps.
    _shown = true;
    if (!_selectBorder) return;
    engine::Color color = _selectBorder->GetColor();
    // Only the alpha is cleared; the frame keeps its tint for the later fades.
    color.a = 0.0f;
    _selectBorder->SetColor(color);
}

void DesignPreviewUI::Select() {
    _selected = true;
    // A fade still running is left to run alongside.
    FadeFrame(1.0f);
}

void DesignPreviewUI::Unselect() {
    _selected = false;
    // Stops the latest fade first, or a fade-in still running would pull the alpha up while this
    // one lowers it.
    _selectingTween.Kill();
    FadeFrame(0.0f);
}

void DesignPreviewUI::FadeFrame(float alpha) {
    if (!_selectBorder) return;
    _selectingTween = engine::TweenAlphaOf(*_selectBorder, alpha, kSelectFadeDuration);
}

void DesignPreviewUI::Unlock() {
    _locked = false;
    if (_lockCanvasGroup) _lockCanvasGroup->SetAlpha(0.0f);
}

void DesignPreviewUI::RefuseUnlock() {
    if (_lockIcon) {
        engine::Transform* lock = &_lockIcon->transform();
        _shakeTween.Kill();
        // A shake cut short can leave the lock tilted, so the new one starts from upright.
        lock->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // A swing that dies away: the lock rattles and comes to rest upright.
        _shakeTween =
            engine::TweenFloat(
                [] { return 0.0f; },
                [lock](float t) {
                    // The angle is 16 degrees times the sine times what is left of the run. At t =
                    // 1/12 the sine is 1 and the lock leans 16 * 11/12, about 14.7 degrees; at t =
                    // 1/4 it leans 12 degrees the other way; at t = 1 the last factor is 0.
                    const float swing =
                        std::sin(t * kShakeSwings * 2.0f * std::numbers::pi_v<float>);
                    lock->SetLocalEulerAngles({0.0f, 0.0f, kShakeDegrees * swing * (1.0f - t)});
                },
                1.0f, kShakeDuration)
                .SetEase(engine::Ease::Linear)
                .SetTarget(_lockIcon.Get());
    }
    if (_refusalLabel) {
        engine::CanvasGroup* label = _refusalLabel.Get();
        _refusalTween.Kill();
        // Reads the label's current alpha, so a second refusal while the label is still visible
        // carries on from there rather than blinking. A full run takes 0.15 + 1.0 + 0.3 = 1.45 s.
        const auto alpha = [label] { return label->Alpha(); };
        const auto setAlpha = [label](float value) { label->SetAlpha(value); };
        _refusalTween = engine::NewSequence()
                            .Append(engine::TweenFloat(alpha, setAlpha, 1.0f, kRefusalFadeIn))
                            .AppendInterval(kRefusalHold)
                            .Append(engine::TweenFloat(alpha, setAlpha, 0.0f, kRefusalFadeOut))
                            .SetTarget(label);
    }
}

void DesignPreviewUI::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!_shown || !_designPanel) return;
    // A locked entry never unlocks itself here: the panel checks the coins, and only its call to
    // Unlock makes later taps select.
    if (_locked) {
        _designPanel->TryUnlockDesign(_id);
    } else {
        _designPanel->SelectPreview(_id);
    }
}

}  // namespace game
