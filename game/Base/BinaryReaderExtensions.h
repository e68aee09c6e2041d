#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace game {

struct BinaryReaderExtensions {
    // Every byte left in `stream`, read 4096 at a time until a read returns nothing. Leaves the
    // stream at its end (eof set); an empty result when nothing was left or the stream had failed.
    [[nodiscard]] static std::vector<std::uint8_t> ReadAllBytes(std::istream& stream);
};

}  // namespace game
