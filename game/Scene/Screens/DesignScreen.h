#pragma once

#include "engine/core/Scene.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
class View;
}  // namespace engine

namespace game {

class DesignPanel;
struct ScreenKit;

// The design choosing screen: a band along the bottom with a horizontally scrolling list of
// design swatches.
struct DesignScreen {
    engine::View* view;
    // The band holding the list; the design choosing phase puts it at anchored (0, 0).
    engine::RectTransform* listParent;
    DesignPanel* panel;
    engine::ScrollRect* scrollRect;
    // One list entry, as the panel makes them.
    engine::Template previewTemplate;
};

// One list entry: a swatch (wall colour over floor colour), a selection frame, a lock overlay
// with the price and a coin, and the "Not enough coins" label.
engine::Template DesignPreviewTemplate(const ScreenKit& kit);

// Starts hidden.
DesignScreen BuildDesignScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
