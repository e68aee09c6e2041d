#pragma once

#include <optional>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// How the device could reach the internet right now, as analytics reports it.
// A desktop has no carrier network: it is reachable through its local network
// while any interface other than loopback is up, running and has an address.
// Tests and headless runs pin the answer per application with SetOverride.
class InternetReachability {
public:
    InternetReachability() = delete;

    // Asks the device unless an override is set; cheap enough to call per event.
    [[nodiscard]] static NetworkReachability Current();
    // Empty to ask the device again. Needs a current application.
    static void SetOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
