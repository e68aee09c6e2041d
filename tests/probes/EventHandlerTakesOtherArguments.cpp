// Must not compile: a handler registered through a declared event takes its arguments.
#include "engine/events/EventBus.h"

struct Listener {
    void OnText(const char* /*text*/) {}
};

void Probe(engine::EventBus& bus, Listener& listener) {
    constexpr engine::Event<int> indexed{"E"};
    bus.Register(indexed, &listener, &Listener::OnText);
}
