/*
 * Shows the town view between levels: a random house slides in, the camera rig sways and a label
 * names the progress. StartPhase sets the scene up and Update keeps the sway going until EndPhase.
 * Choosing the house only starts its shrinking; the end of that tween raises the phase-ended flag.
 * EndPhase then puts backgrounds, fog, camera priority and light intensity back for the room, so
 * the two calls belong in pairs.
 */
#include "game/InGame/Levels/TownPhase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/Text.h"
#include "game/Base/ArrayExtensions.h"
#include "game/Base/FloatExtensions.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"

namespace game {

void TownPhase::SetRoomBackground(engine::SpriteRenderer* background) {
    _roomBackground = background;
}

void TownPhase::SetHouseBackground(engine::SpriteRenderer* background) {
    _houseBackground = background;
}

void TownPhase::SetHousePreviewCamera(engine::VirtualCamera* camera) {
    _housePreviewCamera = camera;
}

// Keeps the parent's game object and asks it for its transform on each use; with null, houses are
// created without a parent.
void TownPhase::SetHousePreviewParent(engine::Transform* parent) {
    _housePreviewParent = parent != nullptr ? &parent->gameObject() : nullptr;
}

void TownPhase::SetLableLevel(engine::Text* label) {
    _lableLevel = label;
}

void TownPhase::SetMetaHouseButton(engine::GameObject* button) {
    _metaHouseButton = button;
}

void TownPhase::Awake() {
    _gameManager = gameObject().GetScene().FindObjectOfType<GameManager>();
}

void TownPhase::Start() {
    FindDirectionLight();
}

// Leaves the light null when the tagged object or its Light component is absent; the phase then
// runs without touching the lighting.
void TownPhase::FindDirectionLight() {
    engine::GameObject* light = gameObject().GetScene().FindWithTag("DirectionLight");
    _directionLight = light != nullptr ? light->GetComponent<engine::Light>() : nullptr;
}

void TownPhase::StartPhase() {
    _phaseEnded = false;
    _houseChoosen = false;
    _phaseStarted = true;
    _sway.HeadForStart();
    _cameraHandle = gameObject().GetScene().FindWithTag("CameraHand");
    CreateAndMoveHouseToCenterOfCamera();
    if (_houseBackground) _houseBackground->gameObject().SetActive(true);
    if (_roomBackground) _roomBackground->gameObject().SetActive(false);
    engine::RenderSettings::Current().fog = true;
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    if (_graph) _graph->EnterNode("TownPhase");
    if (_metaHouseButton) _metaHouseButton->SetActive(true);
    if (_housePreviewCamera) _housePreviewCamera->SetPriority(10);
    // The phase may start in the frame the scene is built, before Start has looked the light up.
    if (!_directionLight) FindDirectionLight();
    if (_directionLight) {
        _directionLight->transform().SetEulerAngles(_directionLightRotation);
        _directionLight->SetIntensity(_lightIntencityForHouse);
    }
    SetLevelLable();
}

// With no templates the phase still starts, just without a house, and OnHouseChoose can then end
// it at once.
void TownPhase::CreateAndMoveHouseToCenterOfCamera() {
    if (_housePreviewPrefabs.empty()) {
        engine::Log::Error("[TownPhase] no house templates to show");
        return;
    }
    const engine::Template prefab = ArrayExtensions::GetRandomElement(_housePreviewPrefabs);
    engine::Transform* parent = _housePreviewParent ? &_housePreviewParent->transform() : nullptr;
    engine::GameObject& house = gameObject().GetScene().Instantiate(prefab, parent);
    _currentHouse = &house;
    // The slide starts 10 units away on both local x and z and ends at the parent's origin.
    house.transform().SetLocalPosition({10.0f, 0.0f, 10.0f});
    engine::TweenLocalPosition(house.transform(), {0.0f, 0.0f, 0.0f},
                               ComfortSettings::Current().MotionSeconds(kHouseMoveDuration));
}

void TownPhase::SetLevelLable() {
    if (!_lableLevel) return;
    // The game manager may join the phases' object after this component woke.
    if (!_gameManager) _gameManager = gameObject().GetScene().FindObjectOfType<GameManager>();
    const int level = PlayerData::Instance().CurrentLevelIndex;
    // Level number 1 shows the level's own name, or an empty label while no level data is
    // available. Other numbers show one less: 2 reads "Level 1" and 5 reads "Level 4".
    if (level == 1) {
        const bool known = _gameManager && _gameManager->CurrentLevelData();
        _lableLevel->SetText(known ? _gameManager->CurrentLevelData()->LevelName() : std::string());
    } else {
        _lableLevel->SetText("Level " + std::to_string(level - 1));
    }
}

void TownPhase::Update() {
    if (!_phaseStarted) return;
    // Nobody watches a window out of focus sway: it holds still, so it need not be drawn.
    if (App().HasFocus()) _sway.Advance(App().GetTime().DeltaTime());
    UpdateCameraRotation(_cameraRotationAngle);
}

void TownPhase::UpdateCameraRotation(float maxAngle) {
    _sway.Apply(_cameraHandle.Get(), maxAngle);
}

void TownPhase::OnHouseChoose() {
    _houseChoosen = true;
    if (_metaHouseButton) _metaHouseButton->SetActive(false);
    engine::GameObject* house = _currentHouse.Get();
    // No house means no tween to raise the flag, so it is raised here; otherwise the phase would
    // keep waiting.
    if (house == nullptr) {
        _phaseEnded = true;
        return;
    }
    // The callback holds its own reference because EndPhase clears _currentHouse and a later start
    // replaces it. It can therefore destroy only the house that was shrinking, and skips that if
    // the house is already gone.
    engine::Ref<engine::GameObject> shrinking = house;
    engine::TweenScale(house->transform(), {0.0f, 0.0f, 0.0f},
                       ComfortSettings::Current().MotionSeconds(kHouseMoveDuration))
        .SetEase(engine::Ease::InBack)
        .OnComplete([this, shrinking] {
            if (shrinking) shrinking->GetScene().Destroy(*shrinking);
            _phaseEnded = true;
        });
}

void TownPhase::EndPhase() {
    _phaseEnded = false;
    _phaseStarted = false;
    // A chosen house is gone by now; one still standing belongs to a town view left early (the
    // progress was cleared), and the next town view brings its own.
    if (engine::GameObject* house = _currentHouse.Get()) house->GetScene().Destroy(*house);
    _currentHouse = nullptr;
    _sway.Centre();
    // Update stops applying the sway once _phaseStarted is false, so the centred pose has to be
    // applied here or the rig would stay tilted.
    UpdateCameraRotation(0.0f);
    if (_housePreviewCamera) _housePreviewCamera->SetPriority(0);
    if (_houseBackground) _houseBackground->gameObject().SetActive(false);
    if (_roomBackground) _roomBackground->gameObject().SetActive(true);
    engine::RenderSettings::Current().fog = false;
    // Only the intensity is put back; the level loading phase turns the light to the level's own
    // angle.
    if (_directionLight) _directionLight->SetIntensity(_lightIntencityForRoom);
}

}  // namespace game
