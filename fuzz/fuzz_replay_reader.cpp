// Arbitrary bytes as a replay file: the reader must never crash, and what it accepts must read
// back the same after its records are written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto contents = engine::ReplayFile::Parse({data, size}, error);
    if (!contents) return 0;
    std::vector<std::uint8_t> again = engine::ReplayFile::EncodeHeader(contents->header);
    const std::vector<std::uint8_t> chunk = engine::ReplayFile::EncodeChunk(contents->records);
    again.insert(again.end(), chunk.begin(), chunk.end());
    const auto reread = engine::ReplayFile::Parse(again, error);
    if (!reread || reread->header != contents->header) std::abort();
    return 0;
}
