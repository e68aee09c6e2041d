#include "game/Scene/LevelCompleteLabel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/LevelEvents.h"

namespace game {

void LevelCompleteLabel::OnEnable() {
    App().Events().Register(LevelEvents::OnLevelCompleted, this,
                            &LevelCompleteLabel::OnLevelCompleted);
}

void LevelCompleteLabel::OnDisable() {
    App().Events().Unregister(LevelEvents::OnLevelCompleted, this,
                              &LevelCompleteLabel::OnLevelCompleted);
}

void LevelCompleteLabel::OnLevelCompleted() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetText(kText);
}

}  // namespace game
