/*
 * Gives the game one place to set the points, the level name and the progress and to switch
 * screens. Each update checks its own target first, so a display wired only in part still works.
 */
#include "game/UI/InGame/UIController.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/UI/InGame/LevelProgressBar.h"

namespace game {

LevelProgressBar* UIController::LevelProgressor() const {
    return _levelProgressor.Get();
}

void UIController::UpdatePointsUI(std::string txt) {
    if (_points) _points->SetText(std::move(txt));
}

void UIController::UpdateProgressLevel(float value) {
    if (!_levelProgressor) return;
    // The slider is fetched from the progress bar's own object on each call; a bar without one
    // ignores the value.
    if (auto* slider = _levelProgressor->gameObject().GetComponent<engine::Slider>()) {
        slider->SetValue(value);
    }
}

void UIController::UpdateLevelNameUI(std::string txt) {
    if (_levelName) _levelName->SetText(std::move(txt));
}

void UIController::ShowUI(std::string_view node) {
    // A missing graph is logged because the requested screen then does not appear.
    if (!_graph) {
        engine::Log::Warning("UIController has no navigation graph to show " + std::string(node));
        return;
    }
    _graph->EnterNode(node);
}

void UIController::SetLevelProgressor(LevelProgressBar* levelProgressor) {
    _levelProgressor = levelProgressor;
}

void UIController::SetPoints(engine::Text* points) {
    _points = points;
}

void UIController::SetLevelName(engine::Text* levelName) {
    _levelName = levelName;
}

void UIController::SetGraph(engine::NavigationGraph* graph) {
    _graph = graph;
}

}  // namespace game
