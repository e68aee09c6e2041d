#pragma once

#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Base of scene components that exist once per scene, reached through
// T::instance(). The first request finds the scene's active T, or creates a
// stand-alone one. Once an instance of T has been destroyed (the application is
// shutting down) instance() returns null for good.
//
// The per-type state the pattern keeps "static" lives in the running
// Application, so every application (every test) starts with a clean slate.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    [[nodiscard]] static T* instance() {
        State& state = GetState();
        if (state.applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + engine::TypeName<T>() +
                                 "' already destroyed on application quit. Won't create again - "
                                 "returning null.");
            return nullptr;
        }
        std::lock_guard lock(state._lock);
        if (!state._instance) {
            engine::Scene& scene = engine::Application::Current().GetScene();
            const auto found = scene.FindObjectsOfType<T>();
            state._instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            } else if (found.empty()) {
                // The game has a single scene that is never unloaded, so there is
                // nothing to survive: the created object simply stays.
                engine::GameObject& holder =
                    scene.CreateGameObject("(singleton) " + engine::TypeName<T>());
                state._instance = &holder.AddComponent<T>();
                engine::Log::Info("[Singleton] An instance of " + engine::TypeName<T>() +
                                  " is needed in the scene, so '" + holder.Name() +
                                  "' was created.");
            } else {
                engine::Log::Info("[Singleton] Using instance already created: " +
                                  state._instance->gameObject().Name());
            }
        }
        return state._instance.Get();
    }

    // For a component that keeps its T in `kept`: the T it was handed when the scene was wired,
    // or, for one built on its own, instance() on first use, kept from then on. Past the
    // scene's teardown there is none, and using one is a programming error.
    [[nodiscard]] static T& Kept(engine::Ref<T>& kept) {
        if (!kept) kept = instance();
        NOOK_ASSERT(kept, "[Singleton] " + engine::TypeName<T>() + " is used after it is gone");
        return *kept;
    }

protected:
    // Runs when the instance is created; the creation step does nothing else.
    virtual void OnCreated() {}

    void Awake() final { OnCreated(); }
    void OnDestroy() final { GetState().applicationIsQuitting = true; }

private:
    struct State {
        engine::Ref<T> _instance;
        std::mutex _lock;
        bool applicationIsQuitting{false};
    };
    static State& GetState() { return engine::Application::Current().Statics<State>(); }
};

}  // namespace game
