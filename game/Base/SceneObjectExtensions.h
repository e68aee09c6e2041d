#pragma once

#include <any>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Component lookups that remember their first answer per (object, type).
// Entries are never dropped, so a result computed before a component was added
// or removed stays in force; a cached component that has since been freed
// reads as null.
struct SceneObjectExtensions {
    // The object's component of type T.
    template <class T>
    [[nodiscard]] static T* GetCachedComponent(engine::GameObject& object) {
        return CachedOne<T, Lookup::Component>(object, [&] { return object.GetComponent<T>(); });
    }
    // The first T on the object or its active ancestors.
    template <class T>
    [[nodiscard]] static T* GetCachedParentComponent(engine::GameObject& object) {
        return CachedOne<T, Lookup::Parent>(object,
                                            [&] { return object.GetComponentInParent<T>(false); });
    }
    // The first T walking up from the object through every ancestor, active or not.
    template <class T>
    [[nodiscard]] static T* GetCachedInactiveComponentInParent(engine::GameObject& object) {
        return CachedOne<T, Lookup::InactiveParent>(
            object, [&] { return object.GetComponentInParent<T>(true); });
    }
    // Every T on the object.
    template <class T>
    [[nodiscard]] static std::vector<T*> GetCachedComponents(engine::GameObject& object) {
        return CachedMany<T, Lookup::Components>(object, [&] { return object.GetComponents<T>(); });
    }
    // Every T on the object and its ancestors.
    template <class T>
    [[nodiscard]] static std::vector<T*> GetCachedParentComponents(engine::GameObject& object) {
        return CachedMany<T, Lookup::ParentComponents>(
            object, [&] { return object.GetComponentsInParent<T>(true); });
    }

private:
    enum class Lookup { Component, Parent, InactiveParent, Components, ParentComponents };

    // Keyed by instance id, not address: a freed object's address can be reused.
    using PerType = std::unordered_map<std::type_index, std::any>;
    using Cache = std::unordered_map<std::uint64_t, PerType>;
    struct Caches {
        std::unordered_map<Lookup, Cache> byLookup;
    };

    template <class T, Lookup L, class Compute>
    static T* CachedOne(engine::GameObject& object, Compute compute) {
        std::any& slot = Slot<T, L>(object);
        if (!slot.has_value()) slot = engine::Ref<T>(compute());
        return std::any_cast<engine::Ref<T>&>(slot).Get();
    }
    template <class T, Lookup L, class Compute>
    static std::vector<T*> CachedMany(engine::GameObject& object, Compute compute) {
        std::any& slot = Slot<T, L>(object);
        if (!slot.has_value()) {
            std::vector<engine::Ref<T>> refs;
            for (T* found : compute()) refs.emplace_back(found);
            slot = std::move(refs);
        }
        std::vector<T*> result;
        for (const auto& ref : std::any_cast<std::vector<engine::Ref<T>>&>(slot)) {
            if (T* alive = ref.Get()) result.push_back(alive);
        }
        return result;
    }
    template <class T, Lookup L>
    static std::any& Slot(engine::GameObject& object) {
        Caches& caches = engine::Application::Current().Statics<Caches>();
        return caches.byLookup[L][object.InstanceId()][std::type_index(typeid(T))];
    }
};

}  // namespace game
