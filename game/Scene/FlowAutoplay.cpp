#include "game/Scene/FlowAutoplay.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/Ads/AdsManager.h"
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

bool Usable(const engine::Button* button) {
    return button != nullptr && button->gameObject().ActiveInHierarchy() &&
           button->IsInteractable();
}

}  // namespace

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
        Tap(*_objects.rateLater);
        return true;
    }
    if (engine::LocalAdView* ad = _objects.adNetwork ? _objects.adNetwork->View() : nullptr;
        ad != nullptr && ad->gameObject().ActiveInHierarchy()) {
        // Watch to the end: the close button works once the reward is granted.
        if (!Usable(ad->CloseButton())) return false;
        Tap(*ad->CloseButton());
        return true;
    }
    if (Visible(_objects.consentView)) {
        Tap(*_objects.consentAccept);
        return true;
    }
    const PhaseManager& phases = *_objects.phaseManager;
    if (_seenPhase != phases.CurrentPhase()) {
        // Its whole object: one left behind each level piles up over a long run.
        if (_seenPhase == Phase::Decoration && _decorator)
            App().GetScene().Destroy(_decorator->gameObject());
        // A level begins in the town, or straight away with the loading in a debug run.
        const bool levelBegins =
            phases.CurrentPhase() == Phase::Town ||
            (phases.CurrentPhase() == Phase::LevelLoading && _seenPhase != Phase::Town);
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
            if (_options.metaTour && _tourStep >= 0) return TourMetaHouse();
            if (_step > 0 || !Visible(_objects.townView) || _framesInPhase < kSettleFrames)
                return false;
            Screenshot("1-town");
            Tap(*_objects.houseTap);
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
                    Tap(list.GetChild(0)->gameObject());
                    return true;
                }
            }
            if (_step == 1) Screenshot("2-design");
            ++_step;
            Tap(*_objects.paintPanel);
            return true;
        }
        case Phase::Decoration:
            if (_decorator) {
                if (_framesInPhase == kSettleFrames) Screenshot("3-decorate");
                return false;
            }
            _decorator = &App()
                              .GetScene()
                              .CreateGameObject("DecorationAutoplay")
                              .AddComponent<DecorationAutoplay>(
                                  *_objects.itemsController, false, _options.input,
                                  DecorationAutoplay::Helpers{
                                      _objects.selectionButtons->TurnButton(), _objects.keyboard});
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
            if (AdsManager::Kept(_ads).IsRewardAdReady() && Usable(_objects.claimX2Button)) {
                Tap(*_objects.claimX2Button);
            } else if (Usable(_objects.noThanksButton)) {
                Tap(*_objects.noThanksButton);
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
            Tap(*_objects.metaHouseButton);
            return next();
        case 1: {
            if (!houseShown) return false;
            Screenshot("meta-1-house");
            // The newest room: the house opens at that end of the row.
            const MetaRoom* room = _objects.metaHouse->InstantiatedRooms().back().Get();
            TapWorld(room->transform().Position() + engine::Vector3{0.0f, 1.0f, 0.0f});
            return next();
        }
        case 2:
        case 3:
        case 4:
            if (!Visible(_objects.metaUpgradeView) || _framesInTourStep < kBlendFrames / 4)
                return false;
            Tap(*_objects.metaUpgrade);
            return next();
        case 2 + kUpgrades:
            if (_framesInTourStep < kBlendFrames) return false;
            Screenshot("meta-2-upgraded");
            Tap(*_objects.metaUpgradeClose);
            return next();
        case 3 + kUpgrades: {
            if (!houseShown) return false;
            engine::Canvas* control = _objects.metaHouse->FirstFloorNewRoomUI();
            const auto* button = control->gameObject().GetComponentInChildren<engine::Button>();
            const auto corners = engine::RectTransform::Of(button->gameObject()).WorldCorners();
            TapWorld((corners[0] + corners[2]) * 0.5f);
            return next();
        }
        case 4 + kUpgrades:
            if (_framesInTourStep < kBlendFrames) return false;
            Screenshot("meta-3-added");
            Tap(*_objects.metaBack);
            _tourStep = -1;  // done; the town is waiting as it was
            _framesInPhase = 0;
            return true;
        default:
            return false;
    }
}

void FlowAutoplay::TapWorld(engine::Vector3 point) {
    TapAt(engine::Vector2(_objects.mainCamera->WorldToScreenPoint(point)));
}

void FlowAutoplay::Tap(engine::Component& element) {
    Tap(element.gameObject());
}

void FlowAutoplay::Tap(engine::GameObject& element) {
    const auto corners = engine::RectTransform::Of(element).WorldCorners();
    TapAt(engine::Vector2((corners[0] + corners[2]) * 0.5f));
}

void FlowAutoplay::TapAt(engine::Vector2 position) {
    App().Input().PointerDown(position);
    _release = position;
}

void FlowAutoplay::Screenshot(const std::string& moment) {
    if (_options.screenshotDir.empty()) return;
    char name[64];
    std::snprintf(name, sizeof name, "level%02d-%s.png", _levelNumber, moment.c_str());
    engine::ScreenCapture::Current().CaptureScreenshot(_options.screenshotDir / name);
}

}  // namespace game
