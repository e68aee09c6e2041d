#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Common/CameraSway.h"

namespace engine {
class GameObject;
class NavigationGraph;
}  // namespace engine

namespace game {

class LevelFinishVFX;
class PhaseManager;
class WinPanelUI;

// The last phase of a won level: the win sound, the fireworks and the win screen with the
// level's reward, while the camera rig swings slowly. The win screen's next button ends it.
class LevelCompletePhase final : public engine::Component {
public:
    static constexpr float kCameraSwingAngle = 5.0f;

    // Scene settings.
    void SetLevelFinishVfx(LevelFinishVFX* levelFinishVfx);
    void SetWinPanelUI(WinPanelUI* winPanelUI);

    void StartPhase(bool debugLevels);
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    // Also called by a level restart from the earlier phases, when the win never started.
    void EndPhase();
    void OnNextButtonClick() noexcept { _phaseEnded = true; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StartAfterAds();
    void UpdateCameraRotation(float maxAngle);

    engine::Ref<LevelFinishVFX> _levelFinishVfx;
    engine::Ref<WinPanelUI> _winPanelUI;
    engine::Ref<PhaseManager> _phaseManager;
    engine::Ref<engine::NavigationGraph> _graph;
    bool _phaseEnded{false};
    bool _phaseStarted{false};
    CameraSway _sway;
    engine::Ref<engine::GameObject> _cameraHandle;
    bool _debugLevels{false};
};

}  // namespace game
