#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventBus.h"

namespace engine {

// Handlers registered together and undone together: a component adds them in its enable step
// and clears them in its disable step, so the two steps cannot list different events. Clearing
// (also on destruction) unregisters in reverse order; the bus must outlive the handle.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class... Args, class Owner, class... Params>
    void Add(EventBus& bus, const Event<Args...>& event, Owner* owner,
             void (Owner::*method)(Params...)) {
        bus.Register(event, owner, method);
        _undo.push_back([&bus, event, owner, method] { bus.Unregister(event, owner, method); });
    }

    void Clear() {
        while (!_undo.empty()) {
            const std::function<void()> undo = std::move(_undo.back());
            _undo.pop_back();
            undo();
        }
    }

private:
    std::vector<std::function<void()>> _undo;
};

}  // namespace engine
