#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class NavigationGraph;
class ParticleSystem;
class RectTransform;
class Renderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DesignPanel;
class LevelData;
class RoomDesignHandler;
class RoomDesignsData;
class SpecialRoomObject;
class TapForPaintPanel;
class TutorialFirstStage;
class TutorialSecondStage;
struct RoomDesign;

// The player picks a wall-and-floor design from the design panel, then paints the room with a
// few taps: each throws a splat in the design's colours and raises the paint one step. A
// special room offers no designs; its taps feed the room's special objects instead. The chosen
// design is saved at the end and offered first on the next level.
class ChoosingRoomDesignPhase final : public engine::Component {
public:
    // Scene settings. The restart button's anchored position is remembered when it is set and
    // each time this component is enabled; the win screen moves it.
    void SetRestartButton(engine::Button* restartButton);
    // Tap progress (0..1) to the room's paint progress; the identity until set.
    void SetCurveForDissolveChanging(std::function<float(float)> curve) {
        _curveForDissolveChanging = std::move(curve);
    }
    void SetFirstBackgroundSpriteRenderer(engine::SpriteRenderer* background);
    void SetDesignsDatabase(std::shared_ptr<const RoomDesignsData> designsDatabase) {
        _designsDatabase = std::move(designsDatabase);
    }
    void SetDesignPanel(DesignPanel* designPanel);
    void SetDesignListParentGO(engine::RectTransform* designListParent);
    void SetTapForPaintPanel(TapForPaintPanel* tapForPaintPanel);
    void SetTouchCountForPaint(int touchCount) noexcept { _touchCountForPaint = touchCount; }
    // The splat with its wall- and floor-coloured child systems.
    void SetPaintSplatFx(engine::ParticleSystem* splat, engine::ParticleSystem* wallsParts,
                         engine::ParticleSystem* floorParts);
    // Roller renderers have the roller colour in material slot 2.
    void SetPaintRollers(engine::Renderer* wallRoller, engine::Renderer* floorRoller);
    void SetPaintRollerSplats(engine::ParticleSystem* wallsSplats,
                              engine::ParticleSystem* floorSplats);
    void SetTutorialStages(TutorialFirstStage* first, TutorialSecondStage* second);

    void StartPhase(std::shared_ptr<const LevelData> levelData, bool debugLevels);
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    void EndPhase();
    // Ends the phase at once, for a "next" control of the screen.
    void OnNextClick() noexcept { _phaseEnded = true; }

    void OnDesignSelectionChanged(int id);
    void OnTapForPaint(engine::Vector3 worldPoint);
    void OnDissolveValueUpdated();

    // The tap progress: the sum of the steps of this phase's taps.
    [[nodiscard]] float WallsDissolveValue() const noexcept { return _wallsDissolveValue; }
    [[nodiscard]] bool CanTouch() const noexcept { return _canTouch; }
    [[nodiscard]] const RoomDesign* NewDesign() const noexcept { return _newDesign; }

    static constexpr float kBackgroundFadeDuration = 0.3f;
    static constexpr float kRollerMoveDuration = 0.3f;
    static constexpr float kWallRollerShownHeight = -0.11f;
    static constexpr float kFloorRollerShownHeight = -0.6f;
    static constexpr float kRollerHiddenHeight = -4.0f;
    static constexpr int kRollerColorSlot = 2;

protected:
    void OnEnable() override;

private:
    void FindOrCreateRoom();
    void InitializeDesigns(bool isSpecialRoom);
    void FadeInRollers();
    void FadeOutRollers();
    void SetDissolveValue(float value, bool withDrag);
    void SetDesign(const RoomDesign* design, bool force);
    static void SetRollerMaterial(engine::Renderer* roller, engine::Color color);
    void PlayRollerParticles();
    void FadeBackgroundTo(engine::Color color);

    engine::Ref<engine::Button> _restartButton;
    std::function<float(float)> _curveForDissolveChanging{[](float t) { return t; }};
    engine::Ref<engine::SpriteRenderer> _firstBackgroundSpriteRenderer;
    std::shared_ptr<const RoomDesignsData> _designsDatabase;
    engine::Ref<DesignPanel> _designPanel;
    engine::Ref<engine::RectTransform> _designListParentGO;
    engine::Ref<TapForPaintPanel> _tapForPaintPanel;
    int _touchCountForPaint{3};
    engine::Ref<engine::ParticleSystem> _paintSplatFx;
    engine::Ref<engine::ParticleSystem> _paintWallsPartsFx;
    engine::Ref<engine::ParticleSystem> _paintFloorPartsFx;
    engine::Ref<engine::Renderer> _paintRollerWall;
    engine::Ref<engine::Renderer> _paintRollerFloor;
    engine::Ref<engine::ParticleSystem> _paintRollerWallsSplats;
    engine::Ref<engine::ParticleSystem> _paintRollerFloorSplats;
    engine::Ref<TutorialFirstStage> _tutorialFirstStage;
    engine::Ref<TutorialSecondStage> _tutorialSecondStage;

    engine::Ref<engine::NavigationGraph> _graph;
    engine::Ref<RoomDesignHandler> _roomDesignHandler;
    std::vector<const RoomDesign*> _roomDesigns;
    bool _phaseEnded{false};
    float _wallsDissolveValue{0.0f};
    float _wallsDissolveDiff{0.0f};
    bool _canTouch{false};
    const RoomDesign* _defaultDesign{nullptr};
    const RoomDesign* _newDesign{nullptr};
    bool _tutorialFirstStageStarted{false};
    bool _debugLevels{false};
    std::vector<engine::Ref<SpecialRoomObject>> _specialObjects;
    bool _isSpecialRoom{false};
    engine::Vector2 _restartButtonAnchoredPosition{0.0f};
};

}  // namespace game
