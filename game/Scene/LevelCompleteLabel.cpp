/*
 * Listens for the level's completion only while enabled, then writes the message into the text on
 * its own object; without such a text the event passes with no effect.
 */
#include "game/Scene/LevelCompleteLabel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/LevelEvents.h"

namespace game {

void LevelCompleteLabel::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnLevelCompleted, this,
                       &LevelCompleteLabel::OnLevelCompleted);
}

void LevelCompleteLabel::OnDisable() {
    _subscriptions.Clear();
}

void LevelCompleteLabel::OnLevelCompleted() {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetText(kText);
}

}  // namespace game
