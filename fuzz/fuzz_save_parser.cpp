// Arbitrary bytes as a save file: the parser must never crash, and a record it accepts must read
// back the same after it is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "game/Player/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<game::PlayerData> record =
        game::PlayerData::ProcessPlayerData({data, size});
    if (!record) return 0;
    const std::vector<std::uint8_t> saved = record->GetBinaryData();
    const std::optional<game::PlayerData> again = game::PlayerData::ProcessPlayerData(saved);
    if (!again || again->GetBinaryData() != saved) std::abort();
    return 0;
}
