/*
 * Plays the game from a frame-by-frame script, feeding pointer and key input to the app as a
 * player's hands would. Each Update first finishes a pending tap, then sits out a pause, and only
 * then asks Act for one step; Act deals with the rating, ad and consent views before the script of
 * the current phase. A phase change resets that script's step and frame counters and, at the right
 * transitions, moves the level number and the win tally. A press by keys can take many calls, so a
 * script step is finished only when its press reports true.
 */
#include "game/Scene/FlowAutoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/Ads/AdsManager.h"
#include "game/InGame/Controls/MetaHouseKeys.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/PhaseManager.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "game/UI/InGame/SelectionButtons.h"
#include "game/UI/InGame/TapForPaintPanel.h"

namespace game {
namespace {

// Frames between two actions: about what a quick player needs to see and tap.
constexpr int kPauseFrames = 12;
// Frames a screen is left to settle before it is photographed or touched.
constexpr int kSettleFrames = 30;
// Frames between two Tabs: the keys are read in the frame after they are queued.
constexpr int kTabFrames = 2;
// More Tabs than any screen has buttons for: the button is out of the keys' reach.
constexpr int kMaxTabs = 200;

bool Usable(const engine::Button* button) {
    return button != nullptr && button->gameObject().ActiveInHierarchy() &&
           button->IsInteractable();
}

}  // namespace

// The order spaces the steps: after a tap in frame 1, frame 2 releases the pointer, frames 3 to 14
// count the pause of 12 down, and frame 15 acts again. When Act gives false no pause is set here,
// so it is asked again as soon as any wait left by a Tab is over.
void FlowAutoplay::Update() {
    if (_release) {
        App().Input().PointerUp(*_release);
        _release.reset();
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    if (Act()) _wait = kPauseFrames;
}

bool FlowAutoplay::Visible(const engine::View* view) const {
    return view != nullptr && view->gameObject().ActiveInHierarchy() &&
           view->GetState() == engine::View::State::Visible;
}

bool FlowAutoplay::Act() {
    if (Visible(_objects.rateView) && Usable(_objects.rateLater)) {
        Screenshot("rate");
        return Press(*_objects.rateLater);
    }
    if (engine::LocalAdView* ad = _objects.adNetwork ? _objects.adNetwork->View() : nullptr;
        ad != nullptr && ad->gameObject().ActiveInHierarchy()) {
        // Watch to the end: the close button works once the reward is granted.
        if (!Usable(ad->CloseButton())) return false;
        return Press(*ad->CloseButton());
    }
    if (Visible(_objects.consentView)) return Press(*_objects.consentAccept);
    const PhaseManager& phases = *_objects.phaseManager;
    // _seenPhase is empty at first and so differs from whatever phase comes first, which makes the
    // first frame count as a change too.
    if (_seenPhase != phases.CurrentPhase()) {
        // Its whole object: one left behind each level piles up over a long run.
        if (_seenPhase == Phase::Decoration && _decorator) {
            // Read before the decorator is destroyed, and credited before _levelNumber can move on
            // to the next level.
            Presses& level = LevelPresses();
            level.drag += _decorator->Drags();
            level.tap += _decorator->Taps();
            level.key += _decorator->Keys();
            App().GetScene().Destroy(_decorator->gameObject());
        }
        // A level begins in the town, or straight away with the loading in a debug run.
        const bool levelBegins =
            phases.CurrentPhase() == Phase::Town ||
            (phases.CurrentPhase() == Phase::LevelLoading && _seenPhase != Phase::Town);
        // Town followed by LevelLoading counts once, on the town; a run going from LevelCompleted
        // straight to LevelLoading counts on the loading.
        if (levelBegins) ++_levelNumber;
        _seenPhase = phases.CurrentPhase();
        if (_seenPhase == Phase::LevelCompleted) {
            ++_levelsWon;
            _placements.push_back(_objects.itemsController->Placements());
        }
        _framesInPhase = 0;
        _step = 0;
    }
    ++_framesInPhase;
    return ActInPhase(*_seenPhase);
}

bool FlowAutoplay::ActInPhase(Phase phase) {
    const PhaseManager& phases = *_objects.phaseManager;
    switch (phase) {
        case Phase::Town:
            // _tourStep ends at -1, so the tour runs once, before the first press on the house.
            if (_options.metaTour && _tourStep >= 0) return TourMetaHouse();
            if (_step > 0 || !Visible(_objects.townView) || _framesInPhase < kSettleFrames)
                return false;
            // By keys this step is repeated for each Tab, so _tabs == 0 keeps it to one picture;
            // by taps _tabs stays 0.
            if (_tabs == 0) Screenshot("1-town");
            if (!Press(*_objects.houseTap)) return false;
            ++_step;
            return true;
        case Phase::ChoosingRoomDesign: {
            if ((!Visible(_objects.designView) && !Visible(_objects.specialRoomPromptView)) ||
                _framesInPhase < kSettleFrames)
                return false;
            engine::Transform& list = _objects.designPanel->transform();
            if (_step == 0) {
                ++_step;
                // A special room lists no designs: its taps go straight to the room.
                if (list.ChildCount() > 0) {
                    const auto* entry =
                        list.GetChild(0)->gameObject().GetComponent<engine::Button>();
                    // _step was raised above; a press that only moved the focus takes it back, so
                    // the next call tries the first design again.
                    if (entry != nullptr && !Press(*entry)) {
                        --_step;
                        return false;
                    }
                    return true;
                }
            }
            if (_step == 1 && _tabs == 0) Screenshot("2-design");
            // Pressed again after each pause for as long as the phase and its view last; the step
            // moves past 1, so the picture is not retaken.
            if (!Press(*_objects.paintPanel)) return false;
            ++_step;
            return true;
        }
        case Phase::Decoration:
            if (_decorator) {
                // The counter goes up by one per call, so the equality holds in one frame and
                // gives one picture per decoration.
                if (_framesInPhase == kSettleFrames) Screenshot("3-decorate");
                return false;
            }
            _decorator =
                &App()
                     .GetScene()
                     .CreateGameObject("DecorationAutoplay")
                     .AddComponent<DecorationAutoplay>(
                         *_objects.itemsController, false, _options.input,
                         DecorationAutoplay::Helpers{_objects.selectionButtons->TurnButton(),
                                                     _objects.keyboard, _options.pressKey});
            return false;
        case Phase::LevelCompleted:
            if (phases.LevelCompleted()) {
                if (_levelsWon >= _options.levels) App().Quit();
                return false;
            }
            // Long enough for the caption to land.
            if (_step > 1 || !Visible(_objects.winView) || _framesInPhase < kSettleFrames * 3)
                return false;
            if (_step == 0) {
                Screenshot("4-win");
                ++_step;
            }
            // Chosen afresh on each call, because an ad may become ready while Tab is still moving
            // the focus. With neither button usable the script waits at this step.
            if (AdsManager::Kept(_ads).IsRewardAdReady() && Usable(_objects.claimX2Button)) {
                if (!Press(*_objects.claimX2Button)) return false;
            } else if (Usable(_objects.noThanksButton)) {
                if (!Press(*_objects.noThanksButton)) return false;
            } else {
                return false;
            }
            ++_step;
            return true;
        case Phase::LevelLoading:
        case Phase::ChoosingRoomSet:
            return false;
    }
    return false;
}

bool FlowAutoplay::TourMetaHouse() {
    // Long enough for the camera's blend to the house or to a room.
    constexpr int kBlendFrames = 60;
    // Steps 2 to 4 press the upgrade once each, and the later steps are numbered from this count:
    // 5 closes the panel, 6 adds a room, 7 goes back to the town. Changing it means changing the
    // case labels 2, 3 and 4 as well.
    constexpr int kUpgrades = 3;
    ++_framesInTourStep;
    const auto next = [this] {
        ++_tourStep;
        _framesInTourStep = 0;
        return true;
    };
    const bool houseShown = Visible(_objects.metaHouseView) && _framesInTourStep > kBlendFrames;
    switch (_tourStep) {
        case 0:
            if (!Visible(_objects.townView) || _framesInPhase < kSettleFrames) return false;
            return Press(*_objects.metaHouseButton) && next();
        case 1: {
            if (!houseShown) return false;
            if (_tabs == 0) Screenshot("meta-1-house");
            // The newest room: the house opens at that end of the row.
            const auto& rooms = _objects.metaHouse->InstantiatedRooms();
            const MetaRoom* room = rooms.back().Get();
            // Keys select by index and taps by position, so both are passed: the last index, and a
            // point one unit above the room's origin.
            return PressRoom(static_cast<int>(rooms.size()) - 1,
                             room->transform().Position() + engine::Vector3{0.0f, 1.0f, 0.0f}) &&
                   next();
        }
        case 2:
        case 3:
        case 4:
            if (!Visible(_objects.metaUpgradeView) || _framesInTourStep < kBlendFrames / 4)
                return false;
            return Press(*_objects.metaUpgrade) && next();
        case 2 + kUpgrades:
            if (_framesInTourStep < kBlendFrames) return false;
            if (_tabs == 0) Screenshot("meta-2-upgraded");
            return Press(*_objects.metaUpgradeClose) && next();
        case 3 + kUpgrades: {
            if (!houseShown) return false;
            engine::Canvas* control = _objects.metaHouse->FirstFloorNewRoomUI();
            const auto* button = control->gameObject().GetComponentInChildren<engine::Button>();
            const auto corners = engine::RectTransform::Of(button->gameObject()).WorldCorners();
            // One past the last index stands for the add-room control. Corners 0 and 2 are
            // opposite, so their mean is the button's centre, in world space for the camera to
            // project.
            const auto rooms = static_cast<int>(_objects.metaHouse->InstantiatedRooms().size());
            return PressRoom(rooms, (corners[0] + corners[2]) * 0.5f) && next();
        }
        case 4 + kUpgrades:
            if (_framesInTourStep < kBlendFrames) return false;
            if (_tabs == 0) Screenshot("meta-3-added");
            if (!Press(*_objects.metaBack)) return false;
            _tourStep = -1;  // done; the town is waiting as it was
            // Makes the town wait its 30 frames again before the house is pressed.
            _framesInPhase = 0;
            return true;
        default:
            return false;
    }
}

bool FlowAutoplay::Press(const engine::Component& element) {
    const auto* button = element.gameObject().GetComponent<engine::Button>();
    NOOK_ASSERT(button != nullptr, "[Autoplay] the keys reach only buttons");
    return button != nullptr && Press(*button);
}

// One input per call. By keys, with the focus two buttons away, two calls send Tab and give false,
// and the third sends Return and gives true.
bool FlowAutoplay::Press(const engine::Button& button) {
    if (!ByKeys()) {
        Tap(button.gameObject());
        ++LevelPresses().tap;
        return true;
    }
    if (_objects.focusRing->Focused() == &button) {
        PressKey(engine::Key::Return);
        return true;
    }
    PressKey(engine::Key::Tab);
    return false;
}

bool FlowAutoplay::PressRoom(int room, engine::Vector3 point) {
    if (!ByKeys()) {
        TapAt(engine::Vector2(_objects.mainCamera->WorldToScreenPoint(point)));
        ++LevelPresses().tap;
        return true;
    }
    if (_objects.metaHouseKeys->ChosenRoom() == room) {
        PressKey(engine::Key::Return);
        return true;
    }
    PressKey(engine::Key::Tab);
    return false;
}

void FlowAutoplay::PressKey(engine::Key key) {
    if (_options.pressKey) {
        _options.pressKey(key);
    } else {
        App().Keys().Queue(key);
    }
    ++LevelPresses().key;
    if (key != engine::Key::Tab) {
        _tabs = 0;
        return;
    }
    // Set here because the press gives false after a Tab, so Update adds no pause of its own.
    // After Return, Update sets the longer pause.
    _wait = kTabFrames;
    // The equality logs the error once, at the 200th Tab; the keys go on being sent.
    if (++_tabs == kMaxTabs) engine::Log::Error("[Autoplay] Tab never reaches the button to press");
}

FlowAutoplay::Presses& FlowAutoplay::LevelPresses() {
    // Consent is asked before the first level begins, and counts towards it.
    const auto level = static_cast<std::size_t>(std::max(_levelNumber, 1));
    if (_presses.size() < level) _presses.resize(level);
    // Levels count from 1 and entries from 0; before the first level, max gives 1 and so entry 0.
    return _presses[level - 1];
}

void FlowAutoplay::Tap(engine::GameObject& element) {
    const auto corners = engine::RectTransform::Of(element).WorldCorners();
    // Unlike PressRoom, no camera is involved: the corners are used directly as screen positions.
    TapAt(engine::Vector2((corners[0] + corners[2]) * 0.5f));
}

void FlowAutoplay::TapAt(engine::Vector2 position) {
    App().Input().PointerDown(position);
    // The next Update lifts the pointer at this same spot, which completes the tap.
    _release = position;
}

void FlowAutoplay::Screenshot(const std::string& moment) {
    if (_options.screenshotDir.empty()) return;
    char name[64];
    // Level 3 and the moment "4-win" give level03-4-win.png.
    std::snprintf(name, sizeof name, "level%02d-%s.png", _levelNumber, moment.c_str());
    engine::ScreenCapture::Current().CaptureScreenshot(_options.screenshotDir / name);
}

}  // namespace game
