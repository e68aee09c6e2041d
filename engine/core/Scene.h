#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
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
        for (const Typed& entry : OfType<T>()) {
            if (Findable(*entry.component, includeInactive)) return static_cast<T*>(entry.typed);
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const Typed& entry : OfType<T>()) {
            if (Findable(*entry.component, includeInactive))
                result.push_back(static_cast<T*>(entry.typed));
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

    // A component with the T* it casts to.
    struct Typed {
        Component* component;
        void* typed;
    };
    // The components of one type, in creation order: game code looks them up every frame, and a
    // cast of every component each time costs more than the updates.
    struct TypeIndex {
        std::vector<Typed> entries;
        std::uint64_t scannedUpTo{0};  // serial of the last component looked at
    };

    // One address per type (as Application's statics).
    template <class T>
    static const void* TypeKey() noexcept {
        static const char key{};
        return &key;
    }
    template <class T>
    const std::vector<Typed>& OfType() const {
        TypeIndex& index = _typeIndexes[TypeKey<T>()];
        for (std::size_t i = FirstAfter(index.scannedUpTo); i < _components.size(); ++i) {
            if (auto* typed = dynamic_cast<T*>(_components[i])) {
                index.entries.push_back({_components[i], typed});
            }
        }
        if (!_components.empty()) index.scannedUpTo = _components.back()->_serial;
        return index.entries;
    }
    // Position in _components of the first component created after `serial`.
    [[nodiscard]] std::size_t FirstAfter(std::uint64_t serial) const;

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
    mutable std::unordered_map<const void*, TypeIndex> _typeIndexes;
    std::uint64_t _lastSerial{0};
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    int _buildDepth{0};
    // Set when a component that never started goes live: most frames start nothing, and a
    // walk over every component to find that out costs as much as the updates.
    bool _startsPending{false};
};

}  // namespace engine
