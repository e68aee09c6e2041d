#pragma once

#include <string_view>

namespace engine {

// An event's name and the types of its arguments, declared once:
//     static constexpr Event<const LevelData*, bool> OnLevelLoaded{"OnLevelLoaded"};
// Registering a handler or raising the event through the declaration is checked when
// compiling (the bus's rule: the same types once const and references are dropped). It still
// reads as the name, so code that only has the string goes through the bus's runtime check.
template <class... Args>
struct Event {
    constexpr explicit Event(const char* eventName) noexcept : name(eventName) {}
    constexpr operator std::string_view() const noexcept {
        return name;
    }  // NOLINT: reads as the name

    const char* name;
};

}  // namespace engine
