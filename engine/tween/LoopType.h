#pragma once

namespace engine {

// How the passes of a looping tween follow each other.
enum class LoopType {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // every second pass runs back from the end value to the start value
};

}  // namespace engine
