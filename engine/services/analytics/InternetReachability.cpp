/*
 * Answers from the first source that applies: the application's override, then a device reading
 * passed through the application, then the device directly when no application is current. The
 * override lives in per-application storage, so one application's pin does not affect another.
 */
#include "engine/services/analytics/InternetReachability.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <cstdint>

#include "engine/core/Application.h"

namespace engine {
namespace {

struct OverrideSlot {
    std::optional<NetworkReachability> reachability;
};

#if defined(__EMSCRIPTEN__)
// The browser knows no more than whether it is online.
NetworkReachability AskDevice() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}
#else
NetworkReachability AskDevice() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable;
         entry = entry->ifa_next) {
        // An interface may be listed without an address, and reading its family would then
        // dereference null.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        // Loopback is usually up and running even offline, so it must not count.
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                    (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // getifaddrs allocates the list, so it is released here on both outcomes; only the bool
    // outlives it.
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                     : NetworkReachability::NotReachable;
}
#endif

}  // namespace

NetworkReachability InternetReachability::Current() {
    if (Application* app = Application::TryCurrent()) {
        if (const auto pinned = app->Statics<OverrideSlot>().reachability) return *pinned;
        // What the device said is part of a session: a replay answers it the same.
        const std::int64_t read = app->ReadExternal(
            ExternalRead::Reachability, [] { return static_cast<std::int64_t>(AskDevice()); });
        // Relies on this being the last enumerator; one added after it would be turned into
        // NotReachable below.
        constexpr auto kLast =
            static_cast<std::int64_t>(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The number may come from a replay rather than the device, so values outside 0..2, such
        // as -1 or 3, become NotReachable instead of an invalid enum.
        return read >= 0 && read <= kLast ? static_cast<NetworkReachability>(read)
                                          : NetworkReachability::NotReachable;
    }
    return AskDevice();
}

void InternetReachability::SetOverride(std::optional<NetworkReachability> reachability) {
    Application::Current().Statics<OverrideSlot>().reachability = reachability;
}

}  // namespace engine
