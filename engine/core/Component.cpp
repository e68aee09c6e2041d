/*
 * Forwards a component's requests through its owning game object, so the component must already be
 * attached. Enabling goes to the scene, which decides on the callbacks; routines and delayed calls
 * go to the application's routines with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const noexcept {
    return _gameObject->transform();
}

Application& Component::App() const noexcept {
    return _gameObject->GetScene().App();
}

void Component::Update() {
    // An override that calls this base version also drops out of the scene's update list, and
    // nothing puts it back.
    _hasUpdate = false;
}

void Component::FixedUpdate() {
    _hasFixedUpdate = false;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // While a template is being built this changes nothing yet; the refresh of the finished
    // hierarchy reads the flag.
    _gameObject->GetScene().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_live) {
        Log::Warning("[Routines] cannot start a routine on '" + _gameObject->Name() +
                     "': the component is not active");
        return {};
    }
    return App().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    App().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    App().Routines().StopAllOn(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    App().Routines().Invoke(this, std::move(name), delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    App().Routines().CancelInvoke(this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return App().Routines().IsInvoking(this, name);
}

}  // namespace engine
