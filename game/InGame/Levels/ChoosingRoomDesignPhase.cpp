/*
 * Runs the part of a level in which the player picks a design for the room and taps until it is
 * painted. StartPhase resets the progress, finds the room and offers the designs; a selection
 * restyles the room and rollers, and each accepted tap adds a fixed step to the paint progress.
 * That progress is shared state: it drives the room's materials, decides whether further taps
 * count and, once the materials report back, marks the phase as ended. A special room skips the
 * designs and passes its taps to its special objects instead. EndPhase undoes the wiring and saves
 * the chosen design, so it must run before StartPhase can look up another room.
 */
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"

#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/InGame/Rooms/SpecialRoomObject.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/SoundNames.h"
#include "game/Tutorials/TutorialFirstStage.h"
#include "game/Tutorials/TutorialSecondStage.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/TapForPaintPanel.h"

namespace game {
namespace {

// The paint is done once the tap progress reaches this.
constexpr float kPaintedProgress = 0.99f;
// Two taps finish a debug level: progress goes 0.5, then 1.0, which is past kPaintedProgress.
constexpr float kDebugDissolveStep = 0.5f;

// Takes x and z from the position at the moment of the call, so the tween changes the height
// alone. The duration first passes through the comfort settings. An empty onComplete is not
// attached.
void SetLocalHeight(engine::Transform& transform, float height, float duration,
                    std::function<void()> onComplete = {}) {
    const engine::Vector3 local = transform.LocalPosition();
    engine::Tween tween = engine::TweenLocalPosition(
        transform, {local.x, height, local.z}, ComfortSettings::Current().MotionSeconds(duration));
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

}  // namespace

// Remembers where the button stands now, because StartPhase puts it back there when it finds the
// button hidden. A null button leaves the remembered position unchanged.
void ChoosingRoomDesignPhase::SetRestartButton(engine::Button* restartButton) {
    _restartButton = restartButton;
    if (restartButton != nullptr) {
        _restartButtonAnchoredPosition =
            engine::RectTransform::Of(restartButton->gameObject()).AnchoredPosition();
    }
}

void ChoosingRoomDesignPhase::SetFirstBackgroundSpriteRenderer(engine::SpriteRenderer* background) {
    _firstBackgroundSpriteRenderer = background;
}

void ChoosingRoomDesignPhase::SetDesignPanel(DesignPanel* designPanel) {
    _designPanel = designPanel;
}

void ChoosingRoomDesignPhase::SetDesignListParentGO(engine::RectTransform* designListParent) {
    _designListParentGO = designListParent;
}

void ChoosingRoomDesignPhase::SetTapForPaintPanel(TapForPaintPanel* tapForPaintPanel) {
    _tapForPaintPanel = tapForPaintPanel;
}

// A tap moves and plays the splat; the other two systems are merely recoloured, and only when
// there is a splat.
void ChoosingRoomDesignPhase::SetPaintSplatFx(engine::ParticleSystem* splat,
                                              engine::ParticleSystem* wallsParts,
                                              engine::ParticleSystem* floorParts) {
    _paintSplatFx = splat;
    _paintWallsPartsFx = wallsParts;
    _paintFloorPartsFx = floorParts;
}

void ChoosingRoomDesignPhase::SetPaintRollers(engine::Renderer* wallRoller,
                                              engine::Renderer* floorRoller) {
    _paintRollerWall = wallRoller;
    _paintRollerFloor = floorRoller;
}

void ChoosingRoomDesignPhase::SetPaintRollerSplats(engine::ParticleSystem* wallsSplats,
                                                   engine::ParticleSystem* floorSplats) {
    _paintRollerWallsSplats = wallsSplats;
    _paintRollerFloorSplats = floorSplats;
}

void ChoosingRoomDesignPhase::SetTutorialStages(TutorialFirstStage* first,
                                                TutorialSecondStage* second) {
    _tutorialFirstStage = first;
    _tutorialSecondStage = second;
}

// Clears leftover paint effects before the phase is shown.
void ChoosingRoomDesignPhase::OnEnable() {
    if (_paintSplatFx) {
        if (_paintSplatFx->IsPlaying()) _paintSplatFx->Stop(true);
        _paintSplatFx->transform().SetPosition({0.0f, 0.0f, 0.0f});
    }
    for (engine::ParticleSystem* splats :
         {_paintRollerWallsSplats.Get(), _paintRollerFloorSplats.Get()}) {
        if (splats != nullptr && splats->IsPlaying()) splats->Stop();
    }
    // Taken again here because the button may have moved since SetRestartButton; this later value
    // is the one StartPhase restores.
    if (_restartButton) {
        _restartButtonAnchoredPosition =
            engine::RectTransform::Of(_restartButton->gameObject()).AnchoredPosition();
    }
}

void ChoosingRoomDesignPhase::StartPhase(std::shared_ptr<const LevelData> levelData,
                                         bool debugLevels) {
    // Cleared before InitializeDesigns, which may select the last design by itself: with the flag
    // still set, that selection would move the tutorial on without the player.
    _tutorialFirstStageStarted = false;
    _debugLevels = debugLevels;
    _phaseEnded = false;
    _wallsDissolveValue = 0.0f;
    _defaultDesign = nullptr;
    // Must come before InitializeDesigns, which may set it again. While it stays null, taps in an
    // ordinary room are ignored.
    _newDesign = nullptr;
    // The step is the share of one tap: with a touch count of 4 it is 0.25, and the fourth tap
    // brings progress to 1.0. The count must be above zero.
    _wallsDissolveDiff =
        debugLevels ? kDebugDissolveStep : 1.0f / static_cast<float>(_touchCountForPaint);
    _canTouch = true;
    // Missing level or room data counts as an ordinary room.
    _isSpecialRoom = levelData && levelData->RoomData() && levelData->RoomData()->IsSpecialRoom();
    FindOrCreateRoom();
    InitializeDesigns(_isSpecialRoom);
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    // A special room is not repainted: it shows its tap prompt, never a design list that would
    // still hold the last room's designs and sell them.
    if (_graph) _graph->EnterNode(_isSpecialRoom ? "TapSpecialRoom" : "SelectRoomDesign");
    if (!_isSpecialRoom) {
        if (_designListParentGO) _designListParentGO->SetAnchoredPosition({0.0f, 0.0f});
        FadeInRollers();
    }
    // A button that is still active keeps its present position; only a hidden one is shown and
    // moved back.
    if (_restartButton && !_restartButton->gameObject().ActiveSelf()) {
        _restartButton->gameObject().SetActive(true);
        engine::RectTransform::Of(_restartButton->gameObject())
            .SetAnchoredPosition(_restartButtonAnchoredPosition);
    }
    // Registered under this object as the key, which EndPhase uses to remove it.
    if (_tapForPaintPanel) {
        _tapForPaintPanel->AddOnTapListener(
            this, [this](engine::Vector3 worldPoint) { OnTapForPaint(worldPoint); });
    }
    // The first hint points at the design list, which a special room does not show.
    if (!PlayerData::Instance().TutorialCompleted && _tutorialFirstStage && !_isSpecialRoom) {
        _tutorialFirstStage->StartStage();
        _tutorialFirstStageStarted = true;
    }
}

// Looks the room up once and keeps it until EndPhase drops it, so the special objects are gathered
// and initialized once per room. It creates nothing: without a room it logs an error and the phase
// goes on without a handler.
void ChoosingRoomDesignPhase::FindOrCreateRoom() {
    if (_roomDesignHandler) return;
    _roomDesignHandler = gameObject().GetScene().FindObjectOfType<RoomDesignHandler>();
    _specialObjects.clear();
    if (!_roomDesignHandler) {
        engine::Log::Error("[ChoosingRoomDesignPhase] no room in the scene");
        return;
    }
    for (SpecialRoomObject* special :
         _roomDesignHandler->gameObject().GetComponentsInChildren<SpecialRoomObject>()) {
        _specialObjects.emplace_back(special);
        special->Initialize();
    }
}

// Fills the design list and restores the player's last choice. The list leaves out the default
// design, and a design's id is its index in that list: with the default first of three, the second
// gets id 0 and the third id 1. The list holds addresses, not copies, so the database entries must
// stay in place while the phase uses them.
void ChoosingRoomDesignPhase::InitializeDesigns(bool isSpecialRoom) {
    if (isSpecialRoom || !_designsDatabase) return;
    _defaultDesign = _designsDatabase->FindDesign(RoomDesignsData::DefaultDesignName);
    _roomDesigns.clear();
    for (const RoomDesign& design : _designsDatabase->AllRoomDesigns()) {
        if (&design != _defaultDesign) _roomDesigns.push_back(&design);
    }
    if (_designPanel) {
        // Connected before SelectPreview below, so that the restored selection can reach
        // OnDesignSelectionChanged.
        _designPanel->SetDesignSelectionChanged([this](int id) { OnDesignSelectionChanged(id); });
        _designPanel->Initialize(_roomDesigns);
    }
    const std::string& lastDesignName = PlayerData::Instance().LastDesignName;
    const auto last =
        std::find_if(_roomDesigns.begin(), _roomDesigns.end(), [&](const RoomDesign* design) {
            return engine::NamesEqualIgnoringCase(design->DesignName, lastDesignName);
        });
    if (last != _roomDesigns.end()) {
        const int id = static_cast<int>(last - _roomDesigns.begin());
        if (_designPanel) {
            _designPanel->SelectPreview(id);
        } else {
            OnDesignSelectionChanged(id);
        }
        // Reset(true) also stops the squash the selection has just started, before it shows.
        SetDesign(*last, true);
    } else if (_defaultDesign != nullptr) {
        // Shows the default look without setting _newDesign, so painting waits until the player
        // picks a design.
        SetDesign(_defaultDesign, true);
    }
}

// Styles the room and rollers for the design, but fades the background to the default design's
// color. The design's own background color follows from OnDissolveValueUpdated, once painting has
// begun.
void ChoosingRoomDesignPhase::SetDesign(const RoomDesign* design, bool force) {
    if (design == nullptr) return;
    if (_roomDesignHandler) {
        _roomDesignHandler->SetCurrentRoomDesign(design);
        _roomDesignHandler->Reset(force);
    }
    if (_defaultDesign != nullptr) FadeBackgroundTo(_defaultDesign->BackgroundColor);
    SetRollerMaterial(_paintRollerFloor.Get(), design->FloorRollerColor);
    SetRollerMaterial(_paintRollerWall.Get(), design->WallRollerColor);
}

void ChoosingRoomDesignPhase::SetRollerMaterial(engine::Renderer* roller, engine::Color color) {
    if (roller == nullptr) return;
    const auto& materials = roller->Materials();
    // A roller with too few materials keeps its look; without this check the index below would run
    // past the end.
    if (materials.size() <= static_cast<std::size_t>(kRollerColorSlot)) return;
    if (materials[kRollerColorSlot]) materials[kRollerColorSlot]->SetColor(color);
}

// Ids outside the list are ignored: with three designs, 0 to 2 are accepted.
void ChoosingRoomDesignPhase::OnDesignSelectionChanged(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _roomDesigns.size()) return;
    // Set before PlayRollerParticles, which reads its colors without a null check.
    _newDesign = _roomDesigns[static_cast<std::size_t>(id)];
    PlayRollerParticles();
    SetDesign(_newDesign, false);
    if (_tutorialFirstStageStarted) {
        if (_tutorialFirstStage) _tutorialFirstStage->StopStage();
        if (_tutorialSecondStage) _tutorialSecondStage->StartStage();
    }
}

void ChoosingRoomDesignPhase::PlayRollerParticles() {
    if (_paintRollerFloorSplats) {
        _paintRollerFloorSplats->SetStartColor(_newDesign->FloorRollerColor);
        _paintRollerFloorSplats->Play();
    }
    if (_paintRollerWallsSplats) {
        _paintRollerWallsSplats->SetStartColor(_newDesign->WallRollerColor);
        _paintRollerWallsSplats->Play();
    }
}

// One tap of painting. An ordinary room needs a selected design first, while a special room takes
// taps without one and shows no splat.
void ChoosingRoomDesignPhase::OnTapForPaint(engine::Vector3 worldPoint) {
    if (!_canTouch) return;
    if (!_isSpecialRoom && _newDesign == nullptr) return;
    if (!_isSpecialRoom && _paintSplatFx) {
        _paintSplatFx->SetStartColor(_newDesign->WallRollerColor);
        if (_paintWallsPartsFx) _paintWallsPartsFx->SetStartColor(_newDesign->WallRollerColor);
        if (_paintFloorPartsFx) _paintFloorPartsFx->SetStartColor(_newDesign->FloorRollerColor);
        _paintSplatFx->transform().SetPosition(worldPoint);
        _paintSplatFx->Play(true);
    }
    _wallsDissolveValue += _wallsDissolveDiff;
    // Also updates _canTouch, which the tutorial check below relies on to recognize the last tap.
    SetDissolveValue(_wallsDissolveValue, true);
    for (const engine::Ref<SpecialRoomObject>& special : _specialObjects) {
        // Special objects get the raw progress, not the value shaped by the curve that the room's
        // materials get.
        if (special) special->OnTapAction(_wallsDissolveValue);
    }
    // The tapping hint stays until the last tap: gone after the first, nothing would say that
    // the room wants more.
    if (!_canTouch && _tutorialSecondStage && _tutorialSecondStage->Started()) {
        _tutorialSecondStage->StopStage();
    }
    SoundManager::Play(SoundNames::PaintSplat, 1.0f);
}

// The curve shapes only what the materials show. Whether painting is finished is judged by the raw
// progress, so changing the curve does not change the number of taps needed.
void ChoosingRoomDesignPhase::SetDissolveValue(float value, bool withDrag) {
    const float target = _curveForDissolveChanging(value);
    if (_roomDesignHandler) {
        _roomDesignHandler->UpdateMaterials(
            target, [this] { OnDissolveValueUpdated(); }, withDrag);
    } else {
        // Without a room nothing would ever report the paint done.
        OnDissolveValueUpdated();
    }
    // With a touch count of 3, progress of about 0.33 and 0.67 keeps taps open, and about 1.0
    // closes them.
    _canTouch = (_newDesign != nullptr || _isSpecialRoom) && _wallsDissolveValue < kPaintedProgress;
}

// Reads the progress as it stands when the report arrives. It raises the flag but does not call
// EndPhase itself.
void ChoosingRoomDesignPhase::OnDissolveValueUpdated() {
    if (_wallsDissolveValue > kPaintedProgress) _phaseEnded = true;
    if (!_isSpecialRoom && _newDesign != nullptr) FadeBackgroundTo(_newDesign->BackgroundColor);
}

void ChoosingRoomDesignPhase::FadeInRollers() {
    for (const auto& [roller, height] :
         {std::pair{_paintRollerWall.Get(), kWallRollerShownHeight},
          std::pair{_paintRollerFloor.Get(), kFloorRollerShownHeight}}) {
        if (roller == nullptr) continue;
        // Activated before the move, since FadeOutRollers leaves the rollers inactive.
        roller->gameObject().SetActive(true);
        SetLocalHeight(roller->transform(), height, kRollerMoveDuration);
    }
}

void ChoosingRoomDesignPhase::FadeOutRollers() {
    for (engine::Renderer* roller : {_paintRollerWall.Get(), _paintRollerFloor.Get()}) {
        if (roller == nullptr) continue;
        // The callback runs after the move, when the roller may be gone, so it holds a Ref and
        // checks it instead of keeping a raw pointer.
        engine::Ref<engine::GameObject> object = &roller->gameObject();
        SetLocalHeight(roller->transform(), kRollerHiddenHeight, kRollerMoveDuration, [object] {
            if (object) object->SetActive(false);
        });
    }
}

void ChoosingRoomDesignPhase::FadeBackgroundTo(engine::Color color) {
    if (_firstBackgroundSpriteRenderer)
        engine::TweenColorOf(*_firstBackgroundSpriteRenderer, color, kBackgroundFadeDuration);
}

void ChoosingRoomDesignPhase::EndPhase() {
    FadeOutRollers();
    if (_paintRollerFloorSplats) {
        _paintRollerFloorSplats->Clear();
        _paintRollerFloorSplats->Stop();
    }
    if (_paintRollerWallsSplats) {
        _paintRollerWallsSplats->Clear();
        _paintRollerWallsSplats->Stop();
    }
    if (_designPanel) {
        // An empty callback disconnects the panel, so later selections no longer reach this phase.
        _designPanel->SetDesignSelectionChanged({});
        _designPanel->ResetScroll();
    }
    if (_tapForPaintPanel) _tapForPaintPanel->RemoveOnTapListeners(this);
    _specialObjects.clear();
    // Dropping the handler makes the next StartPhase search the scene again and gather that room's
    // special objects.
    _roomDesignHandler = nullptr;
    // Null after a special room or when nothing was selected; the saved name then stays as it was
    // for the next ordinary room.
    if (_newDesign != nullptr) {
        PlayerData& player = PlayerData::Instance();
        player.LastDesignName = _newDesign->DesignName;
        player.Save();
    }
    if (_tutorialFirstStage && _tutorialFirstStage->Started()) _tutorialFirstStage->StopStage();
    if (_tutorialSecondStage && _tutorialSecondStage->Started()) _tutorialSecondStage->StopStage();
}

}  // namespace game
