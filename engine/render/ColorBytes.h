#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour channel (0..1, clamped) as the byte images and vertex buffers store.
[[nodiscard]] inline std::uint8_t ChannelToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
