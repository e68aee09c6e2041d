/*
 * Swaps the standing room for the new level's and then ends by itself. StartPhase sets the UI and
 * background, LoadAsyncScene removes the old room and instantiates the new one, SceneLoaded
 * dresses and places it, and SetupDirectionLight starts the tween whose completion raises both
 * flags. Despite the method names the room is built synchronously; only the light and background
 * tweens outlast the call.
 */
#include "game/InGame/Levels/LevelLoadingPhase.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/NavigationGraph.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "game/Looks/LookLibrary.h"

namespace game {
namespace {

// Where a new room first appears, before it is moved to its centred place.
constexpr engine::Vector3 kRoomSpawnPosition{10.0f, 0.8f, 10.0f};
// The middle of the room's floor in x and z; the height of its floor.
constexpr engine::Vector3 kRoomCentre{0.0f, 0.2f, 0.0f};

}  // namespace

void LevelLoadingPhase::SetBackgroundSpriteRenderer(engine::SpriteRenderer* background) {
    _backgroundSpriteRenderer = background;
}

void LevelLoadingPhase::Start() {
    FindDirectionLight();
}

void LevelLoadingPhase::FindDirectionLight() {
    _directionLight = gameObject().GetScene().FindWithTag("DirectionLight");
}

void LevelLoadingPhase::StartPhase(std::shared_ptr<const LevelData> levelData) {
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    if (_graph) _graph->EnterNode("MainMenu");
    // Both flags are cleared before LoadAsyncScene because its error paths raise them within this
    // same call; clearing them afterwards would lose the end of the phase.
    _phaseEnded = false;
    _canCompletePhase = false;
    if (_backgroundSpriteRenderer && !_backgroundSpriteRenderer->gameObject().ActiveSelf()) {
        _backgroundSpriteRenderer->gameObject().SetActive(true);
    }
    LoadAsyncScene(levelData);
}

void LevelLoadingPhase::LoadAsyncScene(const std::shared_ptr<const LevelData>& levelData) {
    engine::Scene& scene = gameObject().GetScene();
    // The old room has to go because LevelManager::Initialize builds the grid on whichever
    // RoomDesignHandler the scene search returns.
    if (auto* previous = scene.FindObjectOfType<RoomDesignHandler>()) {
        scene.Destroy(previous->gameObject());
    }
    // On this path the old room is already removed and the light isn't turned; the phase ends
    // before StartPhase returns.
    if (!levelData || !levelData->RoomData() || !_looks) {
        engine::Log::Error("[LevelLoadingPhase] no level, room or looks to build the room from");
        _phaseEnded = true;
        _canCompletePhase = true;
        return;
    }
    engine::GameObject& room = scene.Instantiate(RoomTemplate::Make(levelData->RoomData(), _looks));
    room.transform().SetPosition(kRoomSpawnPosition);
    room.transform().SetRotation({1.0f, 0.0f, 0.0f, 0.0f});
    // The template must put a RoomDesignHandler on its root object, since the result is
    // dereferenced directly.
    SceneLoaded(*levelData, *room.GetComponent<RoomDesignHandler>());
}

void LevelLoadingPhase::SceneLoaded(const LevelData& levelData, RoomDesignHandler& room) {
    const RoomData& roomData = *levelData.RoomData();
    const engine::Vector3 position = roomData.GetCenterOffset(kRoomCentre);
    // A special room brings its own background colour and isn't given the default design.
    if (roomData.IsSpecialRoom()) {
        FadeBackgroundTo(roomData.SpecialRoomBackgroundColor());
    } else {
        const RoomDesign* defaultDesign =
            _designsDatabase ? _designsDatabase->FindDesign(RoomDesignsData::DefaultDesignName)
                             : nullptr;
        // A missing design costs only the dressing and the background fade: the room is still
        // placed and the light still turned, so the phase ends the usual way.
        if (defaultDesign == nullptr) {
            engine::Log::Error("[LevelLoadingPhase] no design named \"Default\"");
        } else {
            room.SetCurrentRoomDesign(defaultDesign);
            FadeBackgroundTo(defaultDesign->BackgroundColor);
        }
    }
    room.Reset(true);
    // Set directly rather than tweened, because the decorate phase takes the grid's corner from
    // where the room stands.
    room.transform().SetPosition(position);
    SetupDirectionLight(levelData);
}

// The tween's completion raises both flags here too, so this call also ends the phase.
void LevelLoadingPhase::OnRoomAppears(const LevelData& levelData) {
    SetupDirectionLight(levelData);
}

void LevelLoadingPhase::SetupDirectionLight(const LevelData& levelData) {
    // The phase may start in the frame the scene is built, before Start has looked the light up.
    if (!_directionLight) FindDirectionLight();
    // With no light there is no tween to finish the phase, so the flags are raised here instead.
    if (!_directionLight) {
        engine::Log::Error("[LevelLoadingPhase] no object tagged \"DirectionLight\"");
        _phaseEnded = true;
        _canCompletePhase = true;
        return;
    }
    // At 60 frames a second a frame lasts about 0.017 s, so the 0.02 s turn takes two frames and
    // the phase ends just after StartPhase.
    engine::TweenRotation(_directionLight->transform(), levelData.LightRotation(),
                          kLightTurnDuration)
        .OnComplete([this] {
            _phaseEnded = true;
            _canCompletePhase = true;
        });
}

void LevelLoadingPhase::FadeBackgroundTo(engine::Color color) {
    if (_backgroundSpriteRenderer)
        engine::TweenColorOf(*_backgroundSpriteRenderer, color, kBackgroundFadeDuration);
}

}  // namespace game
