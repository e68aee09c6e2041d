#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Phase.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/MainSceneObjects.h"

namespace engine {
class Button;
}

namespace game {

class AdsManager;
class DecorationAutoplay;

// Plays the whole game as a player would, through taps on the screen: accepts consent, taps
// the house, picks a design and paints, furnishes the room (DecorationAutoplay), takes the
// doubled reward when an ad is ready (watching it to its end) or the single one, and goes on,
// until `levels` levels are won; then quits. Writes a screenshot of each phase of each level
// when given a folder; the meta tour adds pictures of the house.
//
// Played by keys, it touches nothing: every button of every screen is reached by Tab and
// pressed by Enter, and the meta house's rooms are chosen by Tab too.
class FlowAutoplay final : public engine::Component {
public:
    struct Options {
        int levels{3};
        std::filesystem::path screenshotDir;  // empty: none
        // Before the first level: open the meta house, upgrade a room three times, add a room
        // and come back.
        bool metaTour{false};
        // How the room is furnished: drags, taps or keys.
        DecorationAutoplay::Input input{DecorationAutoplay::Input::Drag};
        // Where a key goes; empty: the keyboard's queue (a gamepad can stand in for it).
        std::function<void(engine::Key)> pressKey{};
    };

    FlowAutoplay(const MainSceneObjects& objects, Options options)
        : _objects(objects), _options(std::move(options)) {}

    // Everything the autoplayer did to the game in a level, on every screen of it.
    struct Presses {
        int drag{0};
        int tap{0};
        int key{0};
    };

    [[nodiscard]] int LevelsWon() const noexcept { return _levelsWon; }
    // Per level begun, in the order played.
    [[nodiscard]] const std::vector<Presses>& PressesPerLevel() const noexcept { return _presses; }
    // Per won level, how its items were given their places.
    [[nodiscard]] const std::vector<ItemsMovementManager::PlacementCounts>& Placements()
        const noexcept {
        return _placements;
    }

protected:
    void Update() override;

private:
    // One step of play this frame; false when there was nothing to do.
    bool Act();
    bool ActInPhase(Phase phase);
    bool TourMetaHouse();
    // Presses a button as the run's input does: a tap at its centre, or by keys Tab until it
    // has the focus and then Enter. False while the focus is still on its way.
    [[nodiscard]] bool Press(const engine::Button& button);
    [[nodiscard]] bool Press(const engine::Component& element);
    // Chooses a room of the meta house (or, past the last, the add-room control) and opens it:
    // a tap where it shows, or Tab until the keys have it and Enter.
    [[nodiscard]] bool PressRoom(int room, engine::Vector3 point);
    void PressKey(engine::Key key);
    // Presses at the element's centre now and lets go next frame.
    void Tap(engine::GameObject& element);
    void TapAt(engine::Vector2 position);
    [[nodiscard]] Presses& LevelPresses();
    [[nodiscard]] bool ByKeys() const noexcept {
        return _options.input == DecorationAutoplay::Input::Keys;
    }
    void Screenshot(const std::string& moment);
    [[nodiscard]] bool Visible(const engine::View* view) const;

    MainSceneObjects _objects;
    Options _options;
    std::optional<engine::Vector2> _release;
    int _wait{0};
    int _levelsWon{0};
    std::vector<ItemsMovementManager::PlacementCounts> _placements;
    std::vector<Presses> _presses;
    int _tabs{0};         // since the last press by keys
    int _levelNumber{0};  // of this run, for the pictures' names
    std::optional<Phase> _seenPhase;
    int _framesInPhase{0};
    int _step{0};  // of the current phase's script
    int _tourStep{0};
    int _framesInTourStep{0};
    engine::Ref<DecorationAutoplay> _decorator;
    engine::Ref<AdsManager> _ads;  // the scene's, found on first use
};

}  // namespace game
