/*
 * Packs a level draft into a short text for a link and unpacks it again. Encode checks the draft,
 * writes its fields bit by bit and passes the bytes to Seal, which adds a checksum and turns them
 * into text. Decode goes back the same way, text first, then checksum, then fields, and last looks
 * up the hashes it read in the content database. The two must agree on the order and width of
 * every field, so a change to one without the other makes codes unreadable. Decode also refuses
 * spellings that Encode would not produce, such as needless flags or padding that is not zero.
 */
#include "game/Content/LevelCode.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/Content/ContentText.h"

namespace game {
namespace {

constexpr int kIdBits = 24;
constexpr int kSetBits = 12;
constexpr int kPositionBits = 12;
// Half the range of a stored position, 2048, added so that negative positions can be written
// unsigned: -2048 to 2047 thousandths become 0 to 4095, about two units either way.
constexpr int kPositionOffset = 1 << (kPositionBits - 1);
constexpr int kCrcBytes = 4;
// A light turned further round than this is written some other way; beyond it the angle would
// not come back exactly from its float.
constexpr float kMaxLightDegrees = 360.0f;
constexpr std::string_view kLinkMarker = "#level=";
// A character's index is its six-bit value. Base64Url indexes into this and FromBase64Url searches
// it, so the order is part of the format.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

const std::string kDamaged = "the level code is damaged";

// FNV-1a over the bytes. Case is folded for ASCII letters only, so the result does not depend on a
// locale. The hashes are written into codes, so any change here would stop existing codes from
// finding their room, items and sets.
std::uint32_t Fnv1a(std::string_view text, bool ignoreCase) noexcept {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would give another hash on such platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// The common reflected CRC-32, worked bit by bit without a table. The term 0u - (crc & 1u) is all
// ones when the lowest bit is set and zero otherwise, so the polynomial is applied without a
// branch.
std::uint32_t Crc32(std::string_view text) noexcept {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Moves the sign into the lowest bit, so that small numbers of either sign stay small and take few
// groups in BitWriter::Number: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift of a negative value
// gives all ones, which flips the other bits.
std::uint32_t ZigZag(std::int32_t value) noexcept {
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// The lowest bit chooses the sign: 4 gives 2 ^ 0 = 2, and 3 gives 1 ^ -1 = -2.
std::int32_t UnZigZag(std::uint32_t value) noexcept {
    return static_cast<std::int32_t>(value >> 1) ^ -static_cast<std::int32_t>(value & 1u);
}

// Bits in order from the lowest bit of the first byte.
class BitWriter {
public:
    void Bits(std::uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit) {
            // A byte is added only when a bit is about to go into it, so the output never ends in
            // a byte that holds no written bits. BitReader::AtCleanEnd relies on this.
            if (_used == 0) _bytes.push_back('\0');
            if ((value >> bit) & 1u)
                _bytes.back() = static_cast<char>(_bytes.back() | (1 << _used));
            _used = (_used + 1) % 8;
        }
    }
    // Seven bits a group, lowest first, each after a bit that says whether another follows.
    void Number(std::uint32_t value) {
        // The body runs once even for 0, which still takes one group. 300 is written as a 1 bit
        // with 44, then a 0 bit with 2, since 2 * 128 + 44 = 300.
        do {
            Bits(value > 0x7F ? 1u : 0u, 1);
            Bits(value & 0x7Fu, 7);
            value >>= 7;
        } while (value != 0);
    }
    [[nodiscard]] const std::string& Bytes() const noexcept { return _bytes; }

private:
    std::string _bytes;
    // Bits taken in the last byte, 0 to 7; 0 means that the next bit starts a new byte.
    int _used{0};
};

// Reads what BitWriter wrote; after the first failure every read gives 0 and Failed() is true.
class BitReader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit BitReader(std::string_view bytes) : _bytes(bytes) {}

    std::uint32_t Bits(int count) {
        std::uint32_t value = 0;
        for (int bit = 0; bit < count; ++bit) {
            // The position counts bits over all the bytes. It stays put once it reaches the end,
            // so every later read of a bit fails here as well.
            if (_position >= _bytes.size() * 8) {
                _failed = true;
                return 0;
            }
            const auto byte = static_cast<unsigned char>(_bytes[_position / 8]);
            value |= static_cast<std::uint32_t>((byte >> (_position % 8)) & 1u) << bit;
            ++_position;
        }
        return value;
    }
    // Refuses numbers past 32 bits and a last group of zeros after the first: one way only to
    // write each number, so that every code decodes to a level that encodes back to it.
    std::uint32_t Number() {
        std::uint32_t value = 0;
        for (int group = 0; group < 5; ++group) {
            const bool more = Bits(1) != 0;
            const std::uint32_t bits = Bits(7);
            // Four groups fill bits 0 to 27, which leaves four bits for the fifth; anything above
            // 15 there would not fit in 32 bits.
            if (group == 4 && bits > 0x0F) _failed = true;
            value |= bits << (7 * group);
            if (!more) {
                if (group > 0 && bits == 0) _failed = true;
                return _failed ? 0 : value;
            }
        }
        // The fifth group still announced another, and no 32-bit number needs six.
        _failed = true;
        return 0;
    }
    // Whatever is left is the padding of the last byte, all zero.
    [[nodiscard]] bool AtCleanEnd() const noexcept {
        // (_position + 7) / 8 is the number of bytes that reading has touched, so a whole unread
        // byte at the end is refused too. After 41 bits, for example, exactly 6 bytes must be
        // there.
        if (_failed || _bytes.size() != (_position + 7) / 8) return false;
        const std::size_t used = _position % 8;
        return used == 0 || (static_cast<unsigned char>(_bytes.back()) >> used) == 0;
    }
    [[nodiscard]] bool Failed() const noexcept { return _failed; }

private:
    std::string_view _bytes;
    std::size_t _position{0};
    bool _failed{false};
};

// Passes the bytes through a bit buffer, highest bits first, and takes six off whenever it can.
// Bits already used stay above the pending ones until they shift out, and the mask keeps them out
// of the index. One byte gives two characters, two give three and three give four.
std::string Base64Url(std::string_view bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += kAlphabet[(buffer >> bits) & 0x3Fu];
        }
    }
    // The 2 or 4 bits left over move to the top of a last character and zeros fill the rest;
    // FromBase64Url insists on those zeros.
    if (bits > 0) text += kAlphabet[(buffer << (6 - bits)) & 0x3Fu];
    return text;
}

// The bytes of base64url text, or nullopt with the reason: a foreign character, a length no
// encoding gives, or stray bits after the last byte.
std::optional<std::string> FromBase64Url(std::string_view text, std::string& error) {
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) {
            const auto c = static_cast<unsigned char>(text[i]);
            // Positions are told counting from 1 over the whole code, and the format character has
            // already been cut off, so text[0] is position 2. A character that cannot be printed
            // is not quoted.
            error = kDamaged + ": " +
                    (c >= 0x20 && c < 0x7F ? "\"" + std::string(1, text[i]) + "\""
                                           : std::string("a character")) +
                    " at position " + std::to_string(i + 2) + " is not part of any level code";
            return std::nullopt;
        }
        // At most 12 bits are pending at this point, so 16 are enough and used bits do not pile
        // up.
        buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFFu);
        }
    }
    // Whole encodings leave 0, 2 or 4 zero bits. Six left means a lone character after the last
    // group of four, and a bit that is set means a second spelling of the same bytes.
    if (bits >= 6 || (buffer & ((1u << bits) - 1u)) != 0) {
        error = kDamaged + " (it ends part of the way through a character)";
        return std::nullopt;
    }
    return bytes;
}

// Decodes one character per round and tests its code point. An empty name passes, so both callers
// check for that themselves.
bool IsValidName(std::string_view name) {
    // UTF-8 without control characters, overlong forms or surrogates: what a label can show and
    // a content file can hold.
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x20 || lead == 0x7F) return false;
        int extra = 0;
        std::uint32_t point = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            point = lead & 0x07u;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            point = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            point = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            // A continuation byte with no lead, or a byte that never occurs in UTF-8: 0xC0, 0xC1
            // and 0xF5 upwards.
            return false;
        }
        // i + extra is the index of the sequence's last byte, so this keeps the loop below inside
        // the name when the text is cut short.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= name.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        // The least code point each length may carry, by the number of continuation bytes. E0 80
        // AF, for example, decodes to 0x2F, below 0x800, and is refused as overlong.
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        // The second block of control characters, U+0080 to U+009F, which takes two bytes in UTF-8
        // and so gets past the test of the lead byte.
        if (point >= 0x80 && point < 0xA0) return false;
        i += 1 + static_cast<std::size_t>(extra);
    }
    return true;
}

std::optional<std::int32_t> Scaled(float value, int perUnit) {
    const double scaled = std::round(static_cast<double>(value) * perUnit);
    // Written as a negated "less than" so that NaN, for which every comparison is false, is
    // refused along with infinity. What passes fits an int32 with room to spare, so the cast is
    // defined.
    if (!(std::abs(scaled) < 1e9)) return std::nullopt;
    return static_cast<std::int32_t>(scaled);
}

}  // namespace

// Folds the top 8 bits of the 32-bit hash into the lower 24, so that they still count instead of
// being cut off. Upper and lower case give different hashes here.
std::uint32_t LevelCode::IdHash(std::string_view id) noexcept {
    const std::uint32_t hash = Fnv1a(id, false);
    return (hash ^ (hash >> kIdBits)) & ((1u << kIdBits) - 1u);
}

// XORs bits 0 to 11, 12 to 23 and 24 to 31 together, so that the whole hash counts in the 12 bits
// kept.
std::uint32_t LevelCode::SetHash(std::string_view setName) noexcept {
    const std::uint32_t hash = Fnv1a(setName, true);
    return (hash ^ (hash >> kSetBits) ^ (hash >> (2 * kSetBits))) & ((1u << kSetBits) - 1u);
}

// Stops at the first thing the format cannot carry and returns the reason with an empty code;
// nothing is clipped to fit.
LevelCode::Encoded LevelCode::Encode(const LevelDraft& draft) {
    const auto refuse = [](std::string why) { return Encoded{"", std::move(why)}; };
    if (draft.name.empty() || draft.name.size() > kMaxNameBytes || !IsValidName(draft.name))
        return refuse("a level code needs a name of 1 to " + std::to_string(kMaxNameBytes) +
                      " bytes of UTF-8 text");
    if (draft.items.empty() || draft.items.size() > kMaxItems)
        return refuse("a level code carries 1 to " + std::to_string(kMaxItems) + " items");
    // The item loop below reads storage by the item's index and relies on this.
    if (draft.storage.size() != draft.items.size())
        return refuse("every item needs one storage position");
    // BitWriter::Number takes an unsigned value, and a negative reward would wrap to one that
    // Decode refuses.
    if (draft.reward < 0) return refuse("a level code cannot carry a negative reward");
    const engine::Vector3 defaultLight = LevelDraft{}.lightRotation;
    // The default light costs one bit and is not written out. Decode then leaves the default of
    // LevelDraft in place, so changing that default would also change the light of codes already
    // made.
    const bool light = draft.lightRotation != defaultLight;
    bool heights = false;
    // One height that does not round to zero thousandths makes every item carry its height, 12
    // bits more each; a height of 0.0004 does not count.
    for (const engine::Vector3& position : draft.storage)
        heights = heights || std::lround(position.y * LevelDraft::kStoragePerUnit) != 0;

    BitWriter out;
    out.Bits(IdHash(draft.roomId), kIdBits);
    out.Bits(draft.breather ? 1 : 0, 1);
    out.Bits(light ? 1 : 0, 1);
    out.Bits(heights ? 1 : 0, 1);
    out.Number(static_cast<std::uint32_t>(draft.reward));
    if (light) {
        for (int axis = 0; axis < 3; ++axis) {
            const std::optional<std::int32_t> angle =
                Scaled(draft.lightRotation[axis], LevelDraft::kLightPerDegree);
            if (!angle || std::abs(draft.lightRotation[axis]) > kMaxLightDegrees)
                return refuse("a level code carries light angles from -360 to 360 degrees");
            out.Number(ZigZag(*angle));
        }
    }
    out.Number(static_cast<std::uint32_t>(draft.name.size()));
    for (const char c : draft.name) out.Bits(static_cast<unsigned char>(c), 8);
    out.Number(static_cast<std::uint32_t>(draft.items.size()));
    for (std::size_t id = 0; id < draft.items.size(); ++id) {
        const LevelDraft::Item& item = draft.items[id];
        out.Bits(IdHash(item.itemId), kIdBits);
        // An item without a set name spends one bit here, one with a name 13.
        out.Bits(item.setName.empty() ? 0 : 1, 1);
        if (!item.setName.empty()) out.Bits(SetHash(item.setName), kSetBits);
        const engine::Vector3 position = draft.storage[id];
        // Height comes last, so that the flat part reads the same with or without it. Decode walks
        // the axes in this same order.
        for (int axis : {0, 2, 1}) {
            if (axis == 1 && !heights) continue;
            const std::optional<std::int32_t> at =
                Scaled(position[axis], LevelDraft::kStoragePerUnit);
            // The sum has to lie in 0 to 4095. 1.5 units is 1500 and is stored as 3548; 2.048
            // units would give 4096, one too many for 12 bits.
            if (!at || *at + kPositionOffset < 0 || *at + kPositionOffset >= 2 * kPositionOffset)
                return refuse("item " + std::to_string(id) +
                              " stands too far from the storage platform for a level code");
            out.Bits(static_cast<std::uint32_t>(*at + kPositionOffset), kPositionBits);
        }
    }
    return {Seal(out.Bytes()), ""};
}

std::string LevelCode::Seal(std::string_view packed) {
    const std::string format(1, kFormat);
    // The format character travels outside the base64 part but is covered by the checksum, so
    // Decode has to put it back in front before comparing.
    const std::uint32_t crc = Crc32(format + std::string(packed));
    std::string bytes(packed);
    // Lowest byte first, as Decode puts it together again.
    for (int byte = 0; byte < kCrcBytes; ++byte)
        bytes += static_cast<char>((crc >> (8 * byte)) & 0xFFu);
    return format + Base64Url(bytes);
}

LevelCode::Decoded LevelCode::Decode(std::string_view code, const ContentDatabase& content) {
    const auto refuse = [](std::string why) { return Decoded{std::nullopt, std::move(why)}; };
    // The last marker counts, and everything up to it is dropped. Text without a marker is taken
    // as the bare code.
    if (const std::size_t marker = code.rfind(kLinkMarker); marker != std::string_view::npos)
        code.remove_prefix(marker + kLinkMarker.size());
    if (code.empty()) return refuse("the level code is empty");
    if (code[0] != kFormat) {
        // Only a higher digit is taken for a later format; any other first character counts as
        // damage.
        if (code[0] > kFormat && code[0] <= '9')
            return refuse("the level code was made by a newer version of Nook (format " +
                          std::string(1, code[0]) + "; this version reads format " +
                          std::string(1, kFormat) + ")");
        return refuse(kDamaged + ": it does not start with a format this version knows");
    }
    std::string error;
    const std::optional<std::string> bytes = FromBase64Url(code.substr(1), error);
    if (!bytes) return refuse(error);
    // Past this the body has at least one byte, and the subtraction below cannot wrap.
    if (bytes->size() <= kCrcBytes) return refuse(kDamaged + " (it is too short)");
    const std::string_view body(bytes->data(), bytes->size() - kCrcBytes);
    std::uint32_t crc = 0;
    for (int byte = 0; byte < kCrcBytes; ++byte) {
        crc |= static_cast<std::uint32_t>(static_cast<unsigned char>(
                   (*bytes)[body.size() + static_cast<std::size_t>(byte)]))
               << (8 * byte);
    }
    if (crc != Crc32(std::string(1, kFormat) + std::string(body)))
        return refuse(kDamaged + " (its check digits do not match; was it copied whole?)");

    // The checksum holds, so what fails from here was made wrongly, not damaged on the way.
    const std::string malformed = "the level code is not one this version can read";
    // Reads out of `bytes` through `body`, so both must stay alive and unchanged until parsing
    // ends.
    BitReader in(body);
    LevelDraft draft;
    const std::uint32_t roomHash = in.Bits(kIdBits);
    draft.breather = in.Bits(1) != 0;
    const bool light = in.Bits(1) != 0;
    const bool heights = in.Bits(1) != 0;
    // A failed read here gives 0 and parsing goes on; the Failed() test after the name's length
    // catches it before any loop runs by a number that was read.
    const std::uint32_t reward = in.Number();
    if (reward > static_cast<std::uint32_t>(INT32_MAX)) return refuse(malformed);
    draft.reward = static_cast<int>(reward);
    if (light) {
        for (int axis = 0; axis < 3; ++axis) {
            draft.lightRotation[axis] = static_cast<float>(UnZigZag(in.Number())) /
                                        static_cast<float>(LevelDraft::kLightPerDegree);
            if (std::abs(draft.lightRotation[axis]) > kMaxLightDegrees) return refuse(malformed);
        }
        // Encode leaves the default light out, so a code that spells it out would be a second code
        // for the same level.
        if (draft.lightRotation == LevelDraft{}.lightRotation) return refuse(malformed);
    }
    const std::uint32_t nameBytes = in.Number();
    if (in.Failed() || nameBytes == 0 || nameBytes > kMaxNameBytes) return refuse(malformed);
    for (std::uint32_t i = 0; i < nameBytes; ++i) draft.name += static_cast<char>(in.Bits(8));
    if (!IsValidName(draft.name)) return refuse(malformed);
    const std::uint32_t count = in.Number();
    // Tested before the loop, so that a wrong count cannot make it run or allocate beyond
    // kMaxItems.
    if (in.Failed() || count == 0 || count > kMaxItems) return refuse(malformed);
    std::vector<std::uint32_t> itemHashes;
    std::vector<std::optional<std::uint32_t>> setHashes;
    bool anyHeight = false;
    for (std::uint32_t id = 0; id < count; ++id) {
        itemHashes.push_back(in.Bits(kIdBits));
        // One entry per item, empty when the item names no set, so that the index matches
        // itemHashes and draft.storage.
        setHashes.emplace_back();
        if (in.Bits(1) != 0) setHashes.back() = in.Bits(kSetBits);
        engine::Vector3 position{0.0f};
        for (int axis : {0, 2, 1}) {
            if (axis == 1 && !heights) continue;
            // Undoes the offset: a stored 3548 gives 1500, which is 1.5 units.
            const int at = static_cast<int>(in.Bits(kPositionBits)) - kPositionOffset;
            anyHeight = anyHeight || (axis == 1 && at != 0);
            position[axis] =
                static_cast<float>(at) / static_cast<float>(LevelDraft::kStoragePerUnit);
        }
        draft.storage.push_back(position);
    }
    // The item loop does not test for failure itself; a read past the end shows up here. Heights
    // that are announced but all zero are refused, since Encode would have left them out.
    if (!in.AtCleanEnd() || heights != anyHeight) return refuse(malformed);

    const std::string newer = " this version does not have (was the level made with a newer one?)";
    // Content ids are checked for clashes when the content is tested; should two clash, the
    // code cannot tell them apart and says so rather than guess.
    const auto find = [](const auto& table, std::uint32_t hash, std::string& found) -> int {
        int matches = 0;
        for (const auto& [id, asset] : table) {
            if (LevelCode::IdHash(id) != hash) continue;
            found = id;
            ++matches;
        }
        return matches;
    };
    if (const int rooms = find(content.rooms, roomHash, draft.roomId); rooms != 1)
        return refuse(rooms == 0 ? "the level is in a room" + newer
                                 : "the level's room cannot be told apart from another");
    for (std::uint32_t id = 0; id < count; ++id) {
        LevelDraft::Item item;
        const std::string which = "item " + std::to_string(id + 1) + " of the level";
        if (const int items = find(content.items, itemHashes[id], item.itemId); items != 1)
            return refuse(items == 0 ? which + " is a piece of furniture" + newer
                                     : which + " cannot be told apart from another");
        if (setHashes[id]) {
            // The id has just come out of this same table, so the lookup cannot miss.
            const ItemData& data = *content.items.find(item.itemId)->second;
            int sets = 0;
            for (const ItemsSet& set : data.ItemsSets()) {
                if (SetHash(set.SetName) != *setHashes[id]) continue;
                // The draft takes the content's own spelling of the set name, as the code holds
                // only a hash that ignores case.
                item.setName = set.SetName;
                ++sets;
            }
            if (sets != 1)
                return refuse(sets == 0 ? which + ", " + ContentText::Quoted(data.ItemName()) +
                                              ", comes in a look" + newer
                                        : which + " has sets that cannot be told apart");
        }
        draft.items.push_back(std::move(item));
    }
    return {std::move(draft), ""};
}

}  // namespace game
