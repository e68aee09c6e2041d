#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// A UI picture: a sprite stretched over the rectangle, or a plain colour when
// it has no sprite. A sprite with a border is drawn in nine slices: its
// corners keep one canvas unit per texel (scaled down together where the
// rectangle is smaller than two corners) and only its edges and middle
// stretch. A filled image shows only the left FillAmount() of itself (a
// progress bar), stretched whole; it is still hit over its whole rectangle.
// An image whose alpha (with its groups') stores as 0 draws nothing and is
// still hit, as a touch target.
class UiImage : public Graphic {
public:
    [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const noexcept {
        return _sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

    [[nodiscard]] bool Filled() const noexcept { return _filled; }
    void SetFilled(bool filled) noexcept { _filled = filled; }
    // 0..1, from the left edge; values outside are clamped.
    [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) noexcept;

    void Populate(UiDrawList& list, const DrawContext& context) override;

private:
    void AddSliced(UiDrawList& list, const DrawContext& context, const Rect& rect) const;

    std::shared_ptr<const Sprite> _sprite;
    bool _filled{false};
    float _fillAmount{1.0f};
};

}  // namespace engine
