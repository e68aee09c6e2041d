#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class NavigationGraph;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LevelData;
class LookLibrary;
class RoomDesignHandler;
class RoomDesignsData;

// Puts the level's room in place in its "Default" design and turns the light to the level.
//
// Everything happens inside StartPhase except the light's 0.02 s turn, whose end ends the phase.
// A scene without a "DirectionLight" object, or a normal room without a "Default" design, is an
// authoring error: it is logged, and the phase still ends rather than leave the level waiting.
class LevelLoadingPhase final : public engine::Component {
public:
    // Scene settings.
    void SetDesignsDatabase(std::shared_ptr<const RoomDesignsData> designsDatabase) {
        _designsDatabase = std::move(designsDatabase);
    }
    void SetBackgroundSpriteRenderer(engine::SpriteRenderer* background);
    // What the rooms' templates are built from.
    void SetLookLibrary(std::shared_ptr<LookLibrary> looks) { _looks = std::move(looks); }

    void StartPhase(std::shared_ptr<const LevelData> levelData);
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    void EndPhase() noexcept { _phaseEnded = false; }
    [[nodiscard]] bool CanCompletePhase() const noexcept { return _canCompletePhase; }
    void CompletePhase() noexcept { _phaseEnded = true; }
    // Turns the light to the level alone.
    void OnRoomAppears(const LevelData& levelData);

    static constexpr float kBackgroundFadeDuration = 0.3f;
    static constexpr float kLightTurnDuration = 0.02f;

protected:
    void Start() override;

private:
    void FindDirectionLight();
    void LoadAsyncScene(const std::shared_ptr<const LevelData>& levelData);
    void SceneLoaded(const LevelData& levelData, RoomDesignHandler& room);
    void SetupDirectionLight(const LevelData& levelData);
    void FadeBackgroundTo(engine::Color color);

    bool _phaseEnded{false};
    bool _canCompletePhase{false};
    std::shared_ptr<const RoomDesignsData> _designsDatabase;
    engine::Ref<engine::SpriteRenderer> _backgroundSpriteRenderer;
    std::shared_ptr<LookLibrary> _looks;
    engine::Ref<engine::NavigationGraph> _graph;
    engine::Ref<engine::GameObject> _directionLight;
};

}  // namespace game
