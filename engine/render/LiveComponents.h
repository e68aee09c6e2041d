#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

// The live (active and enabled) components of one type in an application's
// scene, kept by the components themselves so the renderer never searches
// the scene for them. In creation order, the order a walk over the scene
// meets them, so draws that tie in sorting keep their order.
//
// A component joins in its OnEnable and leaves in its OnDisable, which the
// scene calls before destroying a live component; it leaves again in its
// OnDestroy, so a list never holds a freed component.
template <class T>
class LiveComponents {
public:
    [[nodiscard]] static LiveComponents& Of(Application& app) {
        return app.Statics<LiveComponents>();
    }

    void Add(T& component) {
        const auto at = Find(component);
        if (at == _live.end() || *at != &component) _live.insert(at, &component);
    }
    void Remove(const T& component) {
        const auto at = Find(component);
        if (at != _live.end() && *at == &component) _live.erase(at);
    }
    // Valid until a component of the type is enabled, disabled or destroyed.
    [[nodiscard]] const std::vector<T*>& All() const noexcept { return _live; }

private:
    typename std::vector<T*>::iterator Find(const T& component) {
        return std::lower_bound(
            _live.begin(), _live.end(), component.InstanceId(),
            [](const T* live, std::uint64_t id) { return live->InstanceId() < id; });
    }

    std::vector<T*> _live;
};

}  // namespace engine
