// Must not compile: a declared event is raised with its arguments.
#include "engine/events/EventBus.h"

void Probe(engine::EventBus& bus) {
    constexpr engine::Event<int> indexed{"E"};
    bus.Execute(indexed, 1.5f);
}
