#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) noexcept {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponentsInParent<CanvasGroup>()) {
        if (group->IsActiveAndEnabled() && !group->Interactable()) return false;
    }
    return true;
}

}  // namespace engine
