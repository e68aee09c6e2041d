#pragma once

#include <cstddef>
#include <optional>

namespace engine {

class Application;

// What a long run could leak, counted at one moment: a figure that keeps climbing from level
// to level is something never released.
struct LiveCounts {
    int eventHandlers{0};
    std::size_t gameObjects{0};
    std::size_t components{0};
    std::size_t routines{0};
    std::size_t tweens{0};
    // Resident memory of the process; empty where the system does not tell (logged once).
    std::optional<std::size_t> residentKilobytes;

    // Walks every component of the scene: once a level, not once a frame.
    [[nodiscard]] static LiveCounts Of(Application& app);
};

}  // namespace engine
