#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

// A registry of handlers keyed by event name, each event carrying 0 to 3
// typed arguments.
//
// - Execute is synchronous and calls the handlers of the name, most recently
//   registered first. Handlers registered during a dispatch are not called by
//   it; handlers unregistered during a dispatch are not called any more.
// - There is no duplicate check: a handler registered twice runs twice until
//   it is unregistered twice.
// - A handler is identified by its object and its member function (or by the
//   free function), so Unregister takes the same pair Register took.
// - Argument types must match exactly (after removing const and references);
//   a handler whose signature differs from the raise is not called and an
//   error is logged. Pass arguments of the declared types: a string literal is
//   a const char*, not a std::string.
class EventBus {
public:
    static constexpr std::size_t kMaxArguments = 3;

    template <class Owner, class... Params>
    void Register(std::string_view name, Owner* owner, void (Owner::*method)(Params...)) {
        CheckParams<Params...>();
        auto call = std::make_shared<Callable<std::decay_t<Params>...>>(
            [owner, method](const std::decay_t<Params>&... args) { (owner->*method)(args...); });
        Add(name, KeyOf(owner, method), Signature<Params...>(), std::move(call));
    }
    template <class Owner, class... Params>
    void Unregister(std::string_view name, Owner* owner, void (Owner::*method)(Params...)) {
        Remove(name, KeyOf(owner, method));
    }
    template <class... Params>
    void Register(std::string_view name, void (*function)(Params...)) {
        CheckParams<Params...>();
        auto call = std::make_shared<Callable<std::decay_t<Params>...>>(
            [function](const std::decay_t<Params>&... args) { function(args...); });
        Add(name, KeyOf(static_cast<const void*>(nullptr), function), Signature<Params...>(),
            std::move(call));
    }
    template <class... Params>
    void Unregister(std::string_view name, void (*function)(Params...)) {
        Remove(name, KeyOf(static_cast<const void*>(nullptr), function));
    }

    // Through a declared event: the handler's parameters must be the event's.
    template <class... Args, class Owner, class... Params>
    void Register(const Event<Args...>& event, Owner* owner, void (Owner::*method)(Params...)) {
        static_assert(std::is_same_v<Arguments<Args...>, Arguments<Params...>>,
                      "the handler does not take the event's arguments");
        Register(std::string_view(event), owner, method);
    }
    template <class... Args, class Owner, class... Params>
    void Unregister(const Event<Args...>& event, Owner* owner, void (Owner::*method)(Params...)) {
        Unregister(std::string_view(event), owner, method);
    }
    template <class... Args, class... Params>
    void Register(const Event<Args...>& event, void (*function)(Params...)) {
        static_assert(std::is_same_v<Arguments<Args...>, Arguments<Params...>>,
                      "the handler does not take the event's arguments");
        Register(std::string_view(event), function);
    }
    template <class... Args, class... Params>
    void Unregister(const Event<Args...>& event, void (*function)(Params...)) {
        Unregister(std::string_view(event), function);
    }
    template <class... Args, class... Raised>
    void Execute(const Event<Args...>& event, Raised&&... args) {
        static_assert(std::is_same_v<Arguments<Args...>, Arguments<Raised...>>,
                      "the event is raised with other arguments than it declares");
        Execute(std::string_view(event), std::forward<Raised>(args)...);
    }

    // Calls every handler of `name`; does nothing when there is none.
    template <class... Args>
    void Execute(std::string_view name, Args&&... args) {
        static_assert(sizeof...(Args) <= kMaxArguments, "events carry at most three arguments");
        const std::type_index signature = Signature<Args...>();
        for (const auto& entry : Snapshot(name)) {
            if (entry->removed) continue;
            if (entry->signature != signature) {
                ReportMismatch(name, entry->signature, signature);
                continue;
            }
            (*std::static_pointer_cast<Callable<std::decay_t<Args>...>>(entry->call))(args...);
        }
    }

    // Registrations currently held for `name`.
    [[nodiscard]] int HandlerCount(std::string_view name) const;
    // Registrations currently held for every name together.
    [[nodiscard]] int TotalHandlerCount() const;

private:
    template <class... Ts>
    using Callable = std::function<void(const Ts&...)>;
    // What the bus compares: the argument types without const and references.
    template <class... Ts>
    using Arguments = std::tuple<std::decay_t<Ts>...>;

    struct Key {
        const void* object{nullptr};
        std::array<unsigned char, 2 * sizeof(void*)> function{};
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        std::type_index signature;
        std::shared_ptr<void> call;
        bool removed{false};
    };

    template <class... Params>
    static constexpr void CheckParams() {
        static_assert(sizeof...(Params) <= kMaxArguments, "events carry at most three arguments");
        static_assert(((!std::is_lvalue_reference_v<Params> ||
                        std::is_const_v<std::remove_reference_t<Params>>)&&...),
                      "handlers take arguments by value or by const reference");
    }
    template <class... Params>
    static std::type_index Signature() {
        return typeid(std::tuple<std::decay_t<Params>...>);
    }
    template <class Function>
    static Key KeyOf(const void* object, Function function) {
        static_assert(sizeof(Function) <= sizeof(Key::function));
        Key key;
        key.object = object;
        std::memcpy(key.function.data(), &function, sizeof(Function));
        return key;
    }

    void Add(std::string_view name, Key key, std::type_index signature, std::shared_ptr<void> call);
    void Remove(std::string_view name, const Key& key);
    [[nodiscard]] std::vector<std::shared_ptr<Entry>> Snapshot(std::string_view name) const;
    static void ReportMismatch(std::string_view name, std::type_index handler,
                               std::type_index raised);

    // Each list is in registration order; dispatch walks it backwards.
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> _handlers;
};

}  // namespace engine
