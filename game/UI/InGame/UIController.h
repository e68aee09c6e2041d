#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavigationGraph;
class Text;
}  // namespace engine

namespace game {

class LevelProgressBar;

// The heads-up display's controller, found by the object name "UIController".
class UIController final : public engine::Component {
public:
    [[nodiscard]] LevelProgressBar* LevelProgressor() const;
    void UpdatePointsUI(std::string txt);
    void UpdateProgressLevel(float value);
    void UpdateLevelNameUI(std::string txt);
    void ShowUI(std::string_view node);

    // Scene settings; each may be left out, and what it drives then does nothing.
    void SetLevelProgressor(LevelProgressBar* levelProgressor);
    void SetPoints(engine::Text* points);
    void SetLevelName(engine::Text* levelName);
    void SetGraph(engine::NavigationGraph* graph);

private:
    engine::Ref<LevelProgressBar> _levelProgressor;
    engine::Ref<engine::Text> _points;
    engine::Ref<engine::Text> _levelName;
    engine::Ref<engine::NavigationGraph> _graph;
};

}  // namespace game
