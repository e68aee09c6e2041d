#pragma once

#include <memory>

namespace engine {
struct Sprite;
class SpriteSet;
}  // namespace engine

namespace game {

// The interface's pictures, drawn procedurally at first use (the game ships no image files)
// and shared by every screen of the running application.
class UiArt {
public:
    enum class Picture {
        Circle,        // filled disc
        Ring,          // highlight ring, for hints
        RoundedPanel,  // panels and buttons; its corners keep their radius at any size
        Coin,
        Star,
        StarOutline,
        Lock,
        Finger,    // a tapping fingertip
        Hand,      // a dragging hand
        Rotation,  // a circular arrow
        Gear,
        Restart,
        Share,
        House,
    };

    UiArt() = delete;

    // White on transparent, to be tinted, except the Coin, which is drawn in its own gold, and
    // the Finger and Hand hints, white with a dark rim and shadow.
    // Drawn on the first request of the current application and shared after that.
    [[nodiscard]] static std::shared_ptr<const engine::Sprite> Get(Picture picture);
    // Starts painting every picture of the current application on worker threads, so that the
    // first screen need not wait for them one by one; Get waits for its own. The browser build
    // has no threads: there each picture is still painted at first use.
    static void PaintAhead();
    // The sprites rich text may show inline: "coinIcon".
    [[nodiscard]] static std::shared_ptr<const engine::SpriteSet> InlineSprites();
};

}  // namespace game
