/*
 * Drains a stream into a growing byte vector through one fixed buffer.
 */
#include "game/Base/BinaryReaderExtensions.h"

#include <array>

namespace game {

std::vector<std::uint8_t> BinaryReaderExtensions::ReadAllBytes(std::istream& stream) {
    constexpr std::size_t kChunkSize = 4096;
    std::vector<std::uint8_t> bytes;
    std::array<char, kChunkSize> chunk{};
    while (stream) {
        stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // A short read sets failbit, yet its bytes still count: 5000 bytes arrive as 4096, then
        // 904.
        const std::streamsize count = stream.gcount();
        if (count <= 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    return bytes;
}

}  // namespace game
