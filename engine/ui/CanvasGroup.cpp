#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The application's live groups: every button asks about its ancestors each frame, and a
// handful of groups is cheaper to walk than every component above each button.
struct LiveCanvasGroups {
    std::vector<const CanvasGroup*> groups;
};

bool IsAncestorOrSelf(const Transform& ancestor, const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) noexcept {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const CanvasGroup* group : object.GetScene().App().Statics<LiveCanvasGroups>().groups) {
        if (!group->Interactable() && IsAncestorOrSelf(group->transform(), object)) return false;
    }
    return true;
}

void CanvasGroup::OnEnable() {
    App().Statics<LiveCanvasGroups>().groups.push_back(this);
}

void CanvasGroup::OnDisable() {
    std::erase(App().Statics<LiveCanvasGroups>().groups, this);
}

}  // namespace engine
