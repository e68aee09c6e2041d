#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A short mono sound as 16-bit PCM samples.
struct AudioClip {
    std::vector<std::int16_t> samples;
    int sampleRate{44100};

    [[nodiscard]] float Seconds() const noexcept {
        return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    }
};

}  // namespace engine
