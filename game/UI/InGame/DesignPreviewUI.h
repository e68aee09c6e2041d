#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {
class CanvasGroup;
class Text;
class GameObject;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class DesignPanel;

// One entry of the design panel: a swatch in the design's wall colour over its floor colour, a
// selection frame and, while the design is locked, a lock overlay with the price.
//
// A full tap (released on the entry without dragging) selects an unlocked entry and asks the
// panel to unlock a locked one, so that scrolling the list never selects or buys a design.
class DesignPreviewUI final : public engine::Component, public engine::PointerClickHandler {
public:
    static constexpr float kSelectFadeDuration = 0.1f;
    static constexpr float kShakeDuration = 0.45f;
    static constexpr float kShakeDegrees = 16.0f;
    static constexpr float kRefusalFadeIn = 0.15f;
    static constexpr float kRefusalHold = 1.0f;
    static constexpr float kRefusalFadeOut = 0.3f;

    // Scene settings. The two swatch halves may be left out.
    void SetTopColor(engine::UiImage* topColor);
    void SetBottomColor(engine::UiImage* bottomColor);
    void SetSelectBorder(engine::UiImage* selectBorder);
    void SetLockCanvasGroup(engine::CanvasGroup* lockCanvasGroup);
    void SetPriceText(engine::Text* priceText);
    // The lock picture that shakes, and the "Not enough coins" label, when an unlock is refused.
    void SetLockIcon(engine::Transform* lockIcon);
    void SetRefusalLabel(engine::CanvasGroup* refusalLabel);

    void SetPreview(DesignPanel& designPanel, int id, bool locked, int price,
                    engine::Color topColor, engine::Color bottomColor);
    void SetPreview(DesignPanel& designPanel, int id, bool locked, int price);
    // Accepts taps from now on; the frame shows unselected at once.
    void Show();
    void Select();
    void Unselect();
    void Unlock();
    // The player could not pay for the design: the lock shakes and "Not enough coins" shows
    // briefly over the entry.
    void RefuseUnlock();

    [[nodiscard]] int Id() const noexcept { return _id; }
    [[nodiscard]] bool Shown() const noexcept { return _shown; }
    [[nodiscard]] bool Selected() const noexcept { return _selected; }
    [[nodiscard]] bool Locked() const noexcept { return _locked; }

    void OnPointerClick(const engine::PointerEventData& eventData) override;

private:
    void FadeFrame(float alpha);

    engine::Ref<engine::UiImage> _topColor;
    engine::Ref<engine::UiImage> _bottomColor;
    engine::Ref<engine::UiImage> _selectBorder;
    engine::Ref<engine::CanvasGroup> _lockCanvasGroup;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::GameObject> _lockIcon;
    engine::Ref<engine::CanvasGroup> _refusalLabel;
    int _id{0};
    engine::Ref<DesignPanel> _designPanel;
    bool _shown{false};
    bool _selected{false};
    bool _locked{false};
    engine::Tween _selectingTween;
    engine::Tween _shakeTween;
    engine::Tween _refusalTween;
};

}  // namespace game
