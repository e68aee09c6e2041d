#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Application;

// A template is a factory that builds an object hierarchy and returns its root.
using Template = std::function<GameObject&(Scene&)>;

// Owns every game object. Lookups never return destroyed objects; objects
// destroyed during a frame stay in memory until CollectDestroyed at its end,
// so iterating while destroying is safe.
class Scene {
public:
    explicit Scene(Application& app) : _app(&app) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] Application& App() const noexcept { return *_app; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds the template's hierarchy under `parent` (keeping the root's local
    // pose), then runs Awake and OnEnable of all its components in creation order.
    GameObject& Instantiate(const Template& prototype, Transform* parent = nullptr);

    // Takes the object (and its children) out of lookups and disables it now;
    // OnDestroy runs and memory is freed at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Active objects only.
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    [[nodiscard]] GameObject* Find(std::string_view name) const;

    // Components of type T in creation order; by default only those on active objects.
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : _components) {
            if (!Findable(*component, includeInactive)) continue;
            if (auto* typed = dynamic_cast<T*>(component)) return typed;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (Component* component : _components) {
            if (!Findable(*component, includeInactive)) continue;
            if (auto* typed = dynamic_cast<T*>(component)) result.push_back(typed);
        }
        return result;
    }

    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const noexcept { return _objects.size(); }

    // Frame stages, called by Application::Step in this order.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void CollectDestroyed();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

private:
    friend class GameObject;
    friend class Component;

    static bool Findable(const Component& component, bool includeInactive);
    void Register(Component& component);
    // Brings each component of the subtree to its proper awake/enabled state.
    void Refresh(GameObject& root);
    void Refresh(Component& component);
    void SetLive(Component& component, bool live);
    void DestroyAll();

    Application* _app;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order
    // Subsets of _components, in the same order, that may still have an Update / FixedUpdate;
    // a component leaves once its base version has run.
    std::vector<Component*> _updating;
    std::vector<Component*> _fixedUpdating;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    int _buildDepth{0};
    // Set when a component that never started goes live: most frames start nothing, and a
    // walk over every component to find that out costs as much as the updates.
    bool _startsPending{false};
};

}  // namespace engine
