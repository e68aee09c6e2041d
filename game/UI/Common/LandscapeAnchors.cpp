/*
 * Switches an element between two pairs of anchors by comparing the screen's width with its
 * height. Configure stores both pairs and applies the fitting one at once through Update, which
 * then repeats the choice as the screen changes.
 */
#include "game/UI/Common/LandscapeAnchors.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LandscapeAnchors::Configure(engine::Vector2 landscapeMin, engine::Vector2 landscapeMax) {
    // Whatever anchors the element has at this moment become the portrait pair, so call this while
    // they are still the upright ones.
    const engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    _portraitMin = rect.AnchorMin();
    _portraitMax = rect.AnchorMax();
    _landscapeMin = landscapeMin;
    _landscapeMax = landscapeMax;
    Update();
}

void LandscapeAnchors::Update() {
    const engine::Vector2Int screen = App().ScreenSize();
    // A square screen counts as upright.
    const bool wide = screen.x > screen.y;
    const engine::Vector2 min = wide ? _landscapeMin : _portraitMin;
    const engine::Vector2 max = wide ? _landscapeMax : _portraitMax;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // Only on a change: each setter re-places the element's subtree.
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}

}  // namespace game
