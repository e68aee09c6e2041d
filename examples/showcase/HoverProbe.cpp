/*
 * Finds the renderer under the current touch every frame and moves the highlight to it when it
 * changes. No touch, no camera, no hit or a hit object without a renderer all count as nothing
 * hovered.
 */
#include "examples/showcase/HoverProbe.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace showcase {

void HoverProbe::Update() {
    engine::Renderer* face = nullptr;
    const engine::TouchDetector& input = engine::Application::Current().Input();
    const engine::Camera* camera = engine::Camera::Main();
    if (input.TouchInProgress() && camera != nullptr) {
        const auto hit =
            engine::Physics::Raycast(camera->ScreenPointToRay(input.CurrentTouch().position));
        if (hit) face = hit->gameObject->GetComponent<engine::Renderer>();
    }
    // Materials are written only on a change; the old face is cleared before the new one is lit.
    if (face == _hovered.Get()) return;
    if (engine::Renderer* previous = _hovered.Get())
        previous->Materials()[0]->SetFloat("_Hovered", 0.0f);
    if (face != nullptr) face->Materials()[0]->SetFloat("_Hovered", 1.0f);
    _hovered = face;
}

}  // namespace showcase
