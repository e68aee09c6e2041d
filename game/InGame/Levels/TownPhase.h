#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/InGame/Common/CameraSway.h"

namespace engine {
class GameObject;
class Light;
class NavigationGraph;
class SpriteRenderer;
class Text;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class GameManager;

// The town view that opens every normal level: a random little house slides in front of the
// town camera, which sways gently, and the label names the level. The tap handler's tap shrinks
// the house away; the phase ends when it has gone.
class TownPhase final : public engine::Component {
public:
    // Scene settings.
    void SetLightIntencityForHouse(float intensity) noexcept {
        _lightIntencityForHouse = intensity;
    }
    void SetLightIntencityForRoom(float intensity) noexcept { _lightIntencityForRoom = intensity; }
    void SetDirectionLightRotation(engine::Vector3 degrees) noexcept {
        _directionLightRotation = degrees;
    }
    void SetRoomBackground(engine::SpriteRenderer* background);
    void SetHouseBackground(engine::SpriteRenderer* background);
    void SetCameraRotationAngle(float degrees) noexcept { _cameraRotationAngle = degrees; }
    void SetHousePreviewCamera(engine::VirtualCamera* camera);
    void SetHousePreviewPrefabs(std::vector<engine::Template> prefabs) {
        _housePreviewPrefabs = std::move(prefabs);
    }
    void SetHousePreviewParent(engine::Transform* parent);
    void SetLableLevel(engine::Text* label);
    // The way into the meta house, offered only until the house is tapped: the level must not
    // start under it.
    void SetMetaHouseButton(engine::GameObject* button);

    void StartPhase();
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    void EndPhase();
    [[nodiscard]] bool HouseChoosen() const noexcept { return _houseChoosen; }
    // The player tapped the house: it shrinks away and the phase ends.
    void OnHouseChoose();

    // The house of this visit; null before the first start and once it has shrunk away.
    [[nodiscard]] engine::GameObject* CurrentHouse() const noexcept { return _currentHouse.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr float kHouseMoveDuration = 0.3f;

    void FindDirectionLight();
    void CreateAndMoveHouseToCenterOfCamera();
    void SetLevelLable();
    void UpdateCameraRotation(float maxAngle);

    float _lightIntencityForHouse{1.0f};
    float _lightIntencityForRoom{3.0f};
    engine::Vector3 _directionLightRotation{50.0f, -30.0f, 0.0f};
    engine::Ref<engine::SpriteRenderer> _roomBackground;
    engine::Ref<engine::SpriteRenderer> _houseBackground;
    float _cameraRotationAngle{1.0f};
    engine::Ref<engine::VirtualCamera> _housePreviewCamera;
    std::vector<engine::Template> _housePreviewPrefabs;
    engine::Ref<engine::GameObject> _housePreviewParent;
    bool _phaseEnded{false};
    engine::Ref<engine::GameObject> _cameraHandle;
    engine::Ref<engine::NavigationGraph> _graph;
    engine::Ref<engine::GameObject> _currentHouse;
    bool _houseChoosen{false};
    bool _phaseStarted{false};
    CameraSway _sway;
    engine::Ref<engine::Light> _directionLight;
    engine::Ref<engine::GameObject> _metaHouseButton;
    engine::Ref<engine::Text> _lableLevel;
    engine::Ref<GameManager> _gameManager;
};

}  // namespace game
