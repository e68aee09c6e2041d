#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in its object's x-y plane, centred on the object
// and sized by the sprite's world size times the object's scale. Sprites draw
// in the transparent pass, ordered by sorting order first and then back to
// front, so a backdrop with a low order stays behind the room.
class SpriteRenderer : public Component {
public:
    [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const noexcept {
        return _sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

protected:
    // Kept in the scene renderer's list of live sprites.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const Sprite> _sprite;
    Color _color;
    int _sortingOrder{0};
};

}  // namespace engine
