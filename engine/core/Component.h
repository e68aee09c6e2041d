#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/core/Assert.h"
#include "engine/routines/Routine.h"

namespace engine {

class Application;
class GameObject;
class Transform;

// Base of every behaviour attached to a game object.
//
// Lifecycle, driven by the engine only and always in this order:
//   Awake        once, when the object is first active in the hierarchy (for an
//                instantiated template: after the whole hierarchy is built);
//   OnEnable     each time the component becomes active and enabled;
//   Start        once, before its first FixedUpdate or Update;
//   FixedUpdate  each fixed step (0.02 s of scaled time), Update each frame;
//   OnDisable    each time it stops being active and enabled (also on Destroy);
//   OnDestroy    once, at the end of the frame in which it was destroyed.
// Components of a scene are updated in creation order. Routines started on a
// component stop when it is disabled or destroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const noexcept {
        NOOK_ASSERT(_gameObject != nullptr, "a component is used before it is added to an object");
        return *_gameObject;
    }
    [[nodiscard]] Transform& transform() const noexcept;
    [[nodiscard]] Application& App() const noexcept;

    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return _live; }

    // Starts a routine owned by this component; it runs to its first wait before
    // this returns. Refused (with a warning) when the component is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `call` after `delaySeconds` of scaled time, unless cancelled by name
    // or the component is destroyed first.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the scene the class has none, so it stops calling them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject{nullptr};
    std::uint64_t _serial{0};  // creation order within the scene
    bool _enabled{true};
    bool _awoken{false};
    bool _live{false};
    bool _started{false};
    // Cleared by the base Update / FixedUpdate: most components have neither.
    bool _hasUpdate{true};
    bool _hasFixedUpdate{true};
};

}  // namespace engine
