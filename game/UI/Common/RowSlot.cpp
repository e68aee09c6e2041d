/*
 * Picks between two positions for a button by whether the one before it is active. Configure
 * applies the choice at once, and Update repeats it to follow later changes.
 */
#include "game/UI/Common/RowSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RowSlot::Configure(engine::GameObject& before, engine::Vector2 beside,
                        engine::Vector2 inItsPlace) {
    _before = &before;
    _beside = beside;
    _inItsPlace = inItsPlace;
    Update();
}

void RowSlot::Update() {
    // A missing button counts as hidden.
    const bool shown = _before && _before->ActiveSelf();
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    const engine::Vector2 position = shown ? _beside : _inItsPlace;
    // Only on a change: each setter re-places the element's subtree.
    if (rect.AnchoredPosition() != position) rect.SetAnchoredPosition(position);
}

}  // namespace game
