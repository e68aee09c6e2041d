#pragma once

#include "engine/core/Application.h"

namespace engine {

// The running application's one shared instance of a service, not owned: whoever builds the
// scene sets it, users read it and do without when it is null. Kept per application, so every
// application (every test) starts with the slot empty.
template <class Service>
class ServiceSlot {
public:
    // Null takes the service back.
    static void Set(Service* service) { Application::Current().Statics<Slot>().service = service; }
    [[nodiscard]] static Service* Get() { return Application::Current().Statics<Slot>().service; }

private:
    struct Slot {
        Service* service{nullptr};
    };
};

}  // namespace engine
