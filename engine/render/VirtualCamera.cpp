/*
 * Keeps the enabled virtual cameras of an application in one shared registry and finds the live
 * one by scanning it, with a single counter numbering both enables and raises so that ties go to
 * the latest.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Application.h"

namespace engine {

void VirtualCamera::SetPriority(int priority) {
    const bool raised = priority > _priority;
    _priority = priority;
    // Lowering keeps the old claim; a disabled camera needs none, since OnEnable draws a new one.
    if (raised && IsActiveAndEnabled()) _claim = ++App().Statics<Registry>().lastClaim;
}

VirtualCamera* VirtualCamera::Live(Application& app) {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : app.Statics<Registry>().cameras) {
        if (live == nullptr || camera->_priority > live->_priority ||
            (camera->_priority == live->_priority && camera->_claim > live->_claim)) {
            live = camera;
        }
    }
    return live;
}

void VirtualCamera::OnEnable() {
    Registry& registry = App().Statics<Registry>();
    registry.cameras.push_back(this);
    _claim = ++registry.lastClaim;
}

void VirtualCamera::OnDisable() {
    std::erase(App().Statics<Registry>().cameras, this);
}

}  // namespace engine
