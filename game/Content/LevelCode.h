#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/Content/ContentDatabase.h"
#include "game/Content/LevelDraft.h"

namespace game {

// A level as a short text that travels in a link: "1" (the format) and then, in the URL-safe
// base64 alphabet without padding, the level packed bit by bit and a CRC-32 of all before it.
//
// The room, the items and their sets are carried as hashes of their ids and names (24 bits for a
// room or an item, 12 for a set, which only has to differ from the item's other sets), not as
// indexes into this build's content: a code stays good however the content grows or is
// reordered, and names nothing a build cannot check. The level's name is carried as written;
// storage positions in thousandths of a unit, light angles in hundredths of a degree. A level
// of ten items takes about 140 characters.
class LevelCode {
public:
    static constexpr char kFormat = '1';
    // What a decoder accepts at most, so that a hostile code costs nothing.
    static constexpr int kMaxItems = 64;
    static constexpr int kMaxNameBytes = 255;

    struct Encoded {
        std::string code;   // empty when the level cannot be carried
        std::string error;  // why not
    };
    [[nodiscard]] static Encoded Encode(const LevelDraft& draft);

    struct Decoded {
        std::optional<LevelDraft> draft;
        std::string error;  // a sentence for the player when there is no draft
    };
    // The level `code` describes, its room, items and sets found in `content`. Also takes the
    // whole link, "...#level=<code>". Never throws; every refusal says why.
    [[nodiscard]] static Decoded Decode(std::string_view code, const ContentDatabase& content);

    // The code of a packed level: the format, the packed bytes and their checksum, as text.
    // Encode's last step, open so that the decoder's fuzzer can reach past the checksum.
    [[nodiscard]] static std::string Seal(std::string_view packed);

    // The hashes the code carries: of an id, and of a set name ignoring case.
    [[nodiscard]] static std::uint32_t IdHash(std::string_view id) noexcept;
    [[nodiscard]] static std::uint32_t SetHash(std::string_view setName) noexcept;
};

}  // namespace game
