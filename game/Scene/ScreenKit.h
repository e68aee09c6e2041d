#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Font;
class SpriteSet;
}  // namespace engine

namespace game {

// What every screen builder draws with: the fonts and the palette of the interface.
struct ScreenKit {
    std::shared_ptr<engine::Font> regular;
    std::shared_ptr<engine::Font> bold;
    std::shared_ptr<const engine::SpriteSet> inlineSprites;  // "coinIcon"
    engine::Color ink{0.30f, 0.25f, 0.35f, 1.0f};            // text on light panels
    engine::Color panel{1.0f, 0.98f, 0.95f, 1.0f};           // panel fill
    engine::Color accent{0.98f, 0.55f, 0.35f, 1.0f};         // main buttons
    engine::Color secondary{0.55f, 0.75f, 0.60f, 1.0f};      // other buttons
    engine::Color onAccent{1.0f, 1.0f, 1.0f, 1.0f};          // text on buttons
};

}  // namespace game
