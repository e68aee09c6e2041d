#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, active flag, a transform and an
// ordered list of components. Owned by its Scene; create it through
// Scene::CreateGameObject or Scene::Instantiate.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] Scene& GetScene() const noexcept { return *_scene; }
    [[nodiscard]] Transform& transform() noexcept { return _transform; }
    [[nodiscard]] const Transform& transform() const noexcept { return _transform; }

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    // Physics and render layer, 0..31.
    [[nodiscard]] int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
    // Active itself and all its ancestors, and not destroyed.
    [[nodiscard]] bool ActiveInHierarchy() const noexcept;
    // Runs OnEnable/OnDisable on the components whose state changes, at once.
    void SetActive(bool active);

    // Adds a component; outside Instantiate its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first live (not destroyed) component of type T on this object, or nullptr.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (T* typed = As<T>(*component)) return typed;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        CollectComponents(result);
        return result;
    }
    // This object first, then its descendants depth-first in child order;
    // inactive objects are skipped unless includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : _transform.Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    // This object first, then its ancestors; inactive ones skipped unless includeInactive.
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) continue;
            go.CollectComponents(result);
        }
        return result;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
        return _components;
    }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyChanged();
    void MarkDestroyedRecursive();

    // A final class is matched by its exact type, which costs much less than a cast.
    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_final_v<T>) {
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (component->IsDestroyed()) continue;
            if (T* typed = As<T>(*component)) out.push_back(typed);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        CollectComponents(out);
        for (Transform* child : _transform.Children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Scene* _scene;
    std::string _name;
    std::string _tag{"Untagged"};
    int _layer{0};
    bool _activeSelf{true};
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
