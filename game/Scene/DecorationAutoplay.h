#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace game {

class ItemMovement;
class ItemsMovementManager;
class KeyboardPlay;

// Plays a level's decoration through the real touch path, one drag per item: the tidiest
// solution the level solver finds gives every item still off the grid its cell and turn, and for
// each item in turn it presses on the item, lingers in the floor zone that turns it as often as
// needed, drags it to its cell and lifts, as a finger would. A drop that does not land has the rest
// solved again. With `quitWhenDone` it quits the application a moment after "OnLevelCompleted";
// otherwise it stops touching and leaves the rest of the level to its owner.
//
// Without drags it plays through the other real inputs instead: by taps (on the item, on the
// "Turn" button, on the cell) or by keys (Tab to the item, T to turn it, arrows to its cell,
// Enter), fed to the engine as a player's would be.
class DecorationAutoplay final : public engine::Component {
public:
    enum class Input { Drag, Tap, Keys };
    // What playing without drags presses: the "Turn" button for taps, the keyboard's cursor.
    struct Helpers {
        const engine::Button* turnButton{nullptr};
        const KeyboardPlay* keyboard{nullptr};
        // Where a key goes; empty: the keyboard's queue (a gamepad can stand in for it).
        std::function<void(engine::Key)> pressKey{};
    };

    DecorationAutoplay(ItemsMovementManager& controller, bool quitWhenDone)
        : _controller(&controller), _quitWhenDone(quitWhenDone), _input(Input::Drag) {}
    DecorationAutoplay(ItemsMovementManager& controller, bool quitWhenDone, Input input,
                       Helpers helpers)
        : _controller(&controller), _quitWhenDone(quitWhenDone), _input(input), _helpers(helpers) {}

    // Presses made on items so far: one per drag.
    [[nodiscard]] int Drags() const noexcept { return _drags; }
    // Taps (on items, cells and the "Turn" button) and keys pressed so far.
    [[nodiscard]] int Taps() const noexcept { return _taps; }
    [[nodiscard]] int Keys() const noexcept { return _keys; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Where and how an item goes down.
    struct Drop {
        bool planned{false};
        int candidate{-1};  // in the level's problem
        bool flipped{false};
        CanPlaceOptions options{CanPlaceOptions::None};
        // The cells a finger reaches that all give the item its planned place, best first,
        // each with the point of its face to touch (in cells, FingerReach).
        std::vector<std::pair<engine::Vector3Int, engine::Vector3>> cubes;
    };
    struct Stroke {
        int itemId{-1};
        std::vector<engine::Vector2> points;  // one pointer position per frame, down to up
        std::size_t next{0};
        // Once the points up to here are played, the finger waits in the turning zone until
        // the item has its pose, then the way to its cell is added.
        std::size_t turnAt{0};
        int turnFrames{0};
    };

    void OnLevelCompleted();
    // One tap or key per step, once the last one has had its effect.
    void PlayWithoutDrag();
    // The first of the drop's cells a tap reaches: its face is the nearest thing under it.
    [[nodiscard]] std::optional<engine::Vector2> TapPointFor(const Drop& drop) const;
    void PressKey(engine::Key key);
    // Solves the items off the grid around the placed ones; false when there is no way.
    [[nodiscard]] bool Plan();
    [[nodiscard]] ItemMovement* NextItem() const;
    // A point on the screen where a press picks this item and no other; none when other items
    // cover it.
    [[nodiscard]] std::optional<engine::Vector2> GripFor(const ItemMovement& item) const;
    // Where to touch so that the controller's finger ray for an item with these surfaces meets
    // this point of a face (in cells, FingerReach).
    [[nodiscard]] engine::Vector2 TouchPointFor(engine::Vector3 face,
                                                CanPlaceOptions surface) const;
    // Where to touch so that the finger is in the floor zone that turns the held item.
    [[nodiscard]] engine::Vector2 TurningPointFor(const ItemMovement& item) const;
    // The camera the controller sees touches through.
    [[nodiscard]] const engine::Camera& TouchCamera() const;
    [[nodiscard]] bool InPose(const ItemMovement& item) const;
    // The first of the drop's cells the finger ray meets while the item is held, with its
    // point; none when something the reach does not know of hides them all.
    [[nodiscard]] std::optional<std::pair<engine::Vector3Int, engine::Vector3>> VisibleCube(
        const Drop& drop) const;
    void StartStroke(ItemMovement& item, engine::Vector2 grip);
    // Adds the way to the held item's cell once it is held in its pose (or, with `force`, as it
    // is); false while it is not.
    bool FinishStroke(bool force);

    ItemsMovementManager* _controller;
    bool _quitWhenDone;
    Input _input;
    Helpers _helpers;
    int _target{-1};
    int _actionsForTarget{0};
    int _waitFrames{0};
    Stroke _stroke;
    std::vector<Drop> _drops;  // per item id
    // (item, candidate) places found hidden from the finger; plans leave them out.
    std::vector<std::pair<int, int>> _hidden;
    // The item about to be pressed and where: it is pressed once it stands still.
    int _gripItem{-1};
    engine::Vector2 _grip{0.0f};
    bool _stuck{false};
    int _drags{0};
    int _taps{0};
    int _keys{0};
    bool _completed{false};
    int _framesSinceCompleted{0};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
