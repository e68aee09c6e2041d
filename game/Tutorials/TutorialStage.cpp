/*
 * Shows and hides a hint through the alpha of a canvas group that Awake looks up once.
 */
#include "game/Tutorials/TutorialStage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void TutorialStage::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void TutorialStage::SetVisible(bool visible) {
    if (_canvasGroup) _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

}  // namespace game
