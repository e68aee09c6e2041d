/*
 * Turns a recorded session into bytes and back. A file is the magic text followed by chunks, each
 * a length, a checksum and a payload; the first payload is the header and every later one holds
 * records. EncodeHeader makes the start of the file, and the results of EncodeChunk are appended
 * after it in order. Parse walks the same layout, handing each payload to a Reader whose failure
 * flag is checked before the data is accepted. Encoder and decoder mirror each other field by
 * field, so a change to one needs the same change in the other.
 */
#include "engine/core/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kMagic = "NOOKRPLY";
// Two 32-bit fields before each payload: its length, then its checksum.
constexpr std::size_t kChunkPrefix = 8;
// Far more than an hour of records; a larger length is damage, not a chunk.
constexpr std::uint32_t kLargestChunk = 64u << 20;
constexpr int kLargestSide = 16384;
// Timed steps are stored as their difference from this, so changing it would alter the meaning of
// recorded files.
constexpr std::int64_t kFixedMicroseconds = 16667;
constexpr std::uint64_t kMostSteps = std::numeric_limits<std::int32_t>::max();

// These values are written to files, so existing ones must keep their numbers. kDown to kCancel
// must also stay consecutive, because DecodeRecord uses their offset from kDown as an index.
enum Tag : std::uint8_t {
    kFixedSteps = 0,
    kTimedStep = 1,
    kRawStep = 2,
    kDown = 3,
    kMove = 4,
    kUp = 5,
    kCancel = 6,
    kFocus = 7,
    kPause = 8,
    kScreenSize = 9,
    kRead = 10,
    kDigest = 11,
    kKey = 12,
};

// The common reflected CRC-32, one byte at a time. The table is built on the first call, and
// initialisation of a local static is thread-safe.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

class Writer {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    // Seven bits per byte, lowest first, with the high bit set on all but the last. 300 becomes
    // 0xAC 0x02: its low seven bits are 0x2C, plus the flag, and 2 remains.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    // Zigzag: folds the sign into the lowest bit so that small negative numbers stay short too. 0,
    // -1, 1, -2 become 0, 1, 2, 3.
    void Signed(std::int64_t value) {
        Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    // Lowest byte first by shifting, so the file does not depend on the machine's byte order.
    void Fixed32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Fixed64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Float(float value) {
        // memcpy, not std::bit_cast: the browser build's library lacks it.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed32(bits);
    }
    void Bytes(std::span<const std::uint8_t> data) {
        Varint(data.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
    }

    std::vector<std::uint8_t> bytes;
};

// Reads a payload; every read past its end or out of range marks it bad and returns zero.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : _data(data) {}

    [[nodiscard]] bool Bad() const noexcept { return _bad; }
    [[nodiscard]] bool AtEnd() const noexcept { return _at == _data.size(); }
    void Fail() noexcept { _bad = true; }

    std::uint8_t Byte() {
        // Failure is sticky: once bad, the position stops moving and further bytes read as zero.
        // Callers can therefore read several fields and check Bad() once.
        if (_bad || _at >= _data.size()) return Fail(), 0;
        return _data[_at++];
    }
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, with shifts 0 to 63; a tenth byte that still asks for more is
        // refused, which also bounds the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = Byte();
            if (_bad) return 0;
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return Fail(), 0;
    }
    std::int64_t Signed() {
        const std::uint64_t raw = Varint();
        // Undoes the zigzag of Writer::Signed: raw 3 gives 1 ^ -1, which is -2.
        return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    }
    std::uint32_t Fixed32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return value;
    }
    std::uint64_t Fixed64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return value;
    }
    float Float() {
        const std::uint32_t bits = Fixed32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Infinity and NaN are refused here, so the callers' range checks only meet ordinary
        // numbers.
        if (!std::isfinite(value)) Fail();
        return value;
    }
    std::span<const std::uint8_t> Bytes() {
        const std::uint64_t size = Varint();
        // Compares with what is left instead of adding to _at, since a huge size could wrap the
        // sum. _at never passes the end, so the subtraction cannot wrap.
        if (_bad || size > _data.size() - _at) return Fail(), std::span<const std::uint8_t>{};
        const auto bytes = _data.subspan(_at, size);
        _at += size;
        // A view into the parsed data, not a copy; it is valid only as long as those bytes are.
        return bytes;
    }
    // A screen or window side, 1 to kLargestSide. An out-of-range value is still returned, but the
    // reader is bad by then.
    int Side() {
        const std::uint64_t side = Varint();
        if (side < 1 || side > kLargestSide) Fail();
        return static_cast<int>(side);
    }

private:
    std::span<const std::uint8_t> _data;
    std::size_t _at{0};
    bool _bad{false};
};

// The checksum covers the payload only, not the length in front of it; Parse checks the length
// separately.
std::vector<std::uint8_t> Chunk(const std::vector<std::uint8_t>& payload) {
    Writer chunk;
    chunk.Fixed32(static_cast<std::uint32_t>(payload.size()));
    chunk.Fixed32(Crc32(payload));
    chunk.bytes.insert(chunk.bytes.end(), payload.begin(), payload.end());
    return chunk.bytes;
}

void EncodeStep(float delta, std::uint32_t steps, Writer& out) {
    // Exact comparison is meant: only steps of precisely the fixed length share one counted
    // record, the cheapest form.
    if (delta == ReplayFile::kFixedDelta) {
        out.Byte(kFixedSteps);
        out.Varint(steps);
        return;
    }
    for (std::uint32_t i = 0; i < steps; ++i) {
        const auto micros = std::llround(static_cast<double>(delta) * 1e6);
        // Repeats the decoder's arithmetic to prove that whole microseconds give back the
        // identical float. If not, the raw bits are stored, so replayed deltas match exactly
        // either way. A 0.016 s step is 16000 microseconds, stored as -667 in two bytes after the
        // tag, against four for the raw float.
        if (static_cast<float>(static_cast<double>(micros) / 1e6) == delta) {
            out.Byte(kTimedStep);
            out.Signed(micros - kFixedMicroseconds);
        } else {
            out.Byte(kRawStep);
            out.Float(delta);
        }
    }
}

// lastRead holds the previous value of each kind of read. It must start at zero for each chunk and
// see the records in file order, exactly as in DecodeRecord.
void EncodeRecord(const ReplayRecord& record, std::array<std::int64_t, 2>& lastRead, Writer& out) {
    using Kind = ReplayRecord::Kind;
    using Event = TouchDetector::EventKind;
    switch (record.kind) {
        case Kind::Step:
            EncodeStep(record.delta, record.steps, out);
            return;
        case Kind::Pointer:
            switch (record.pointerEvent) {
                case Event::Down:
                    out.Byte(kDown);
                    // Only a Down carries the pointer kind; a decoded Move, Up or Cancel keeps the
                    // default of a new ReplayRecord.
                    out.Byte(static_cast<std::uint8_t>(record.pointer));
                    break;
                case Event::Move:
                    out.Byte(kMove);
                    break;
                case Event::Up:
                    out.Byte(kUp);
                    break;
                case Event::Cancel:
                    out.Byte(kCancel);
                    break;
            }
            out.Float(record.position.x);
            out.Float(record.position.y);
            return;
        case Kind::Focus:
        case Kind::Pause:
            out.Byte(record.kind == Kind::Focus ? kFocus : kPause);
            out.Byte(record.flag ? 1 : 0);
            return;
        case Kind::ScreenSize:
            out.Byte(kScreenSize);
            out.Varint(static_cast<std::uint64_t>(record.size.x));
            out.Varint(static_cast<std::uint64_t>(record.size.y));
            return;
        case Kind::Read: {
            // Stores the change since the last read of the same kind: values 1000 then 1016 are
            // written as 1000 and 16.
            std::int64_t& last = lastRead[static_cast<std::size_t>(record.read)];
            out.Byte(kRead);
            out.Byte(static_cast<std::uint8_t>(record.read));
            // Wrapping, so that no pair of values overflows.
            out.Signed(static_cast<std::int64_t>(static_cast<std::uint64_t>(record.value) -
                                                 static_cast<std::uint64_t>(last)));
            last = record.value;
            return;
        }
        case Kind::Digest:
            out.Byte(kDigest);
            out.Fixed64(record.digest);
            return;
        case Kind::Key:
            out.Byte(kKey);
            out.Byte(static_cast<std::uint8_t>(record.key));
            out.Byte(record.flag ? 1 : 0);
            return;
    }
}

// One record; the reader turns bad at a tag or a value no build of this version writes.
ReplayRecord DecodeRecord(Reader& in, std::array<std::int64_t, 2>& lastRead) {
    using Kind = ReplayRecord::Kind;
    using Event = TouchDetector::EventKind;
    ReplayRecord record;
    const std::uint8_t tag = in.Byte();
    switch (tag) {
        case kFixedSteps: {
            const std::uint64_t steps = in.Varint();
            // A count of zero is refused, and the upper limit keeps the narrowing to 32 bits below
            // lossless.
            if (steps == 0 || steps > kMostSteps) in.Fail();
            record.delta = ReplayFile::kFixedDelta;
            record.steps = static_cast<std::uint32_t>(steps);
            break;
        }
        case kTimedStep: {
            const std::int64_t micros = in.Signed() + kFixedMicroseconds;
            // Accepts 0 to 60 seconds, both included.
            if (micros < 0 || micros > 60'000'000) in.Fail();
            record.delta = static_cast<float>(static_cast<double>(micros) / 1e6);
            break;
        }
        case kRawStep:
            record.delta = in.Float();
            if (record.delta < 0.0f) in.Fail();
            break;
        case kDown:
        case kMove:
        case kUp:
        case kCancel: {
            record.kind = Kind::Pointer;
            if (tag == kDown) {
                const std::uint8_t pointer = in.Byte();
                if (pointer > static_cast<std::uint8_t>(PointerKind::Mouse)) in.Fail();
                record.pointer = static_cast<PointerKind>(pointer);
            }
            constexpr std::array<Event, 4> kEvents{Event::Down, Event::Move, Event::Up,
                                                   Event::Cancel};
            // The order of kEvents follows the tags: kUp - kDown is 2, which picks Event::Up.
            record.pointerEvent = kEvents[tag - kDown];
            record.position.x = in.Float();
            record.position.y = in.Float();
            break;
        }
        case kFocus:
        case kPause: {
            record.kind = tag == kFocus ? Kind::Focus : Kind::Pause;
            const std::uint8_t flag = in.Byte();
            if (flag > 1) in.Fail();
            record.flag = flag == 1;
            break;
        }
        case kScreenSize:
            record.kind = Kind::ScreenSize;
            record.size.x = in.Side();
            record.size.y = in.Side();
            break;
        case kRead: {
            record.kind = Kind::Read;
            const std::uint8_t read = in.Byte();
            // Must come before the value is used as an index into lastRead; leaving the switch
            // early avoids touching the array at all.
            if (read >= lastRead.size()) {
                in.Fail();
                break;
            }
            record.read = static_cast<ExternalRead>(read);
            std::int64_t& last = lastRead[read];
            // Unsigned addition wraps, so it exactly reverses the wrapping subtraction in
            // EncodeRecord.
            last = static_cast<std::int64_t>(static_cast<std::uint64_t>(last) +
                                             static_cast<std::uint64_t>(in.Signed()));
            record.value = last;
            break;
        }
        case kDigest:
            record.kind = Kind::Digest;
            record.digest = in.Fixed64();
            break;
        case kKey: {
            record.kind = Kind::Key;
            const std::uint8_t key = in.Byte();
            const std::uint8_t shift = in.Byte();
            if (key > static_cast<std::uint8_t>(Key::Backspace) || shift > 1) in.Fail();
            record.key = static_cast<Key>(key);
            record.flag = shift == 1;
            break;
        }
        default:
            in.Fail();
            break;
    }
    return record;
}

}  // namespace

std::vector<std::uint8_t> ReplayFile::EncodeHeader(const ReplayHeader& header) {
    Writer payload;
    payload.Varint(kFormatVersion);
    payload.Bytes({reinterpret_cast<const std::uint8_t*>(header.gameVersion.data()),
                   header.gameVersion.size()});
    payload.Fixed64(header.contentHash);
    payload.Varint(header.randomSeed);
    payload.Varint(static_cast<std::uint64_t>(header.windowSize.x));
    payload.Varint(static_cast<std::uint64_t>(header.windowSize.y));
    // A presence byte, so that an empty save stays distinct from no save.
    payload.Byte(header.save ? 1 : 0);
    if (header.save) payload.Bytes(*header.save);
    payload.Float(header.pixelRatio);
    for (const float inset : header.safeInsets) payload.Float(inset);
    // The magic stands outside the chunk, so a foreign file is recognised before any length or
    // checksum is read.
    std::vector<std::uint8_t> file(kMagic.begin(), kMagic.end());
    const std::vector<std::uint8_t> chunk = Chunk(payload.bytes);
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

std::vector<std::uint8_t> ReplayFile::EncodeChunk(std::span<const ReplayRecord> records) {
    Writer payload;
    // Deltas start again in each chunk, so each reads on its own.
    std::array<std::int64_t, 2> lastRead{};
    // The latest step record, held back so that following ones can be added to it.
    std::optional<ReplayRecord> run;
    for (const ReplayRecord& record : records) {
        // Only fixed-length steps merge: runs of 3 and 5 become one record of 8. A sum that would
        // pass kMostSteps begins a new record, as the decoder refuses larger counts.
        if (run && record.kind == ReplayRecord::Kind::Step && record.delta == run->delta &&
            record.delta == kFixedDelta && std::uint64_t{run->steps} + record.steps <= kMostSteps) {
            run->steps += record.steps;
            continue;
        }
        // The held run is written before the record that ended it, which keeps the original order.
        // The exchange also empties run, so it is not written twice.
        if (run) EncodeRecord(*std::exchange(run, std::nullopt), lastRead, payload);
        if (record.kind == ReplayRecord::Kind::Step) {
            run = record;
        } else {
            EncodeRecord(record, lastRead, payload);
        }
    }
    // Steps at the end of the span are still held here and would otherwise be lost.
    if (run) EncodeRecord(*run, lastRead, payload);
    return Chunk(payload.bytes);
}

std::optional<ReplayFile::Contents> ReplayFile::Parse(std::span<const std::uint8_t> bytes,
                                                      std::string& error) {
    if (bytes.size() < kMagic.size() ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        error = "not a replay file (it does not begin with " + std::string(kMagic) + ")";
        return std::nullopt;
    }
    Contents contents;
    std::size_t at = kMagic.size();
    std::uint64_t steps = 0;
    for (int chunkIndex = 0; at < bytes.size(); ++chunkIndex) {
        // With fewer than eight bytes left the view is shorter, and reading the two fields turns
        // the prefix bad instead of running past the end.
        Reader prefix(bytes.subspan(at, std::min(kChunkPrefix, bytes.size() - at)));
        const std::uint32_t length = prefix.Fixed32();
        const std::uint32_t crc = prefix.Fixed32();
        // Tested before the cut-off check, because an absurd length would otherwise look like a
        // file that merely ends early.
        if (!prefix.Bad() && length > kLargestChunk) {
            error = "damaged: chunk " + std::to_string(chunkIndex) + " claims " +
                    std::to_string(length) + " bytes";
            return std::nullopt;
        }
        // The bad prefix is tested first: only when it read whole are there kChunkPrefix bytes
        // left, so the subtraction cannot wrap.
        if (prefix.Bad() || length > bytes.size() - at - kChunkPrefix) {
            if (chunkIndex == 0) {
                error = "damaged: the file ends inside its header";
                return std::nullopt;
            }
            // An incomplete later chunk is not an error: the records of the whole chunks before it
            // are kept and the result is marked.
            contents.cutShort = true;
            break;
        }
        const auto payload = bytes.subspan(at + kChunkPrefix, length);
        at += kChunkPrefix + length;
        // A complete chunk with a wrong checksum rejects the entire file, even when it is the last
        // one.
        if (Crc32(payload) != crc) {
            error = "damaged: chunk " + std::to_string(chunkIndex) + " fails its checksum";
            return std::nullopt;
        }
        Reader in(payload);
        if (chunkIndex == 0) {
            const std::uint64_t version = in.Varint();
            // Checked before the other fields, whose layout depends on the version, so the error
            // names the version rather than damage.
            if (!in.Bad() && version != kFormatVersion && version != 1) {
                error = "replay format version " + std::to_string(version) +
                        ", this build reads version " + std::to_string(kFormatVersion);
                return std::nullopt;
            }
            const auto gameVersion = in.Bytes();
            contents.header.gameVersion.assign(gameVersion.begin(), gameVersion.end());
            contents.header.contentHash = in.Fixed64();
            const std::uint64_t seed = in.Varint();
            if (seed > std::numeric_limits<std::uint32_t>::max()) in.Fail();
            contents.header.randomSeed = static_cast<std::uint32_t>(seed);
            contents.header.windowSize.x = in.Side();
            contents.header.windowSize.y = in.Side();
            const std::uint8_t hasSave = in.Byte();
            if (hasSave > 1) in.Fail();
            if (hasSave == 1) {
                const auto save = in.Bytes();
                contents.header.save.emplace(save.begin(), save.end());
            }
            // Version 1 headers end after the save; for them these fields keep the defaults of
            // ReplayHeader.
            if (version >= 2) {
                contents.header.pixelRatio = in.Float();
                if (contents.header.pixelRatio <= 0.0f) in.Fail();
                for (float& inset : contents.header.safeInsets) {
                    inset = in.Float();
                    if (inset < 0.0f) in.Fail();
                }
            }
            // Leftover bytes count as damage too: the payload must be used up exactly.
            if (in.Bad() || !in.AtEnd()) {
                error = "damaged: its header does not read";
                return std::nullopt;
            }
            continue;
        }
        // Starts from zero in each chunk, matching EncodeChunk.
        std::array<std::int64_t, 2> lastRead{};
        while (!in.AtEnd() && !in.Bad()) {
            const ReplayRecord record = DecodeRecord(in, lastRead);
            if (in.Bad()) break;
            if (record.kind == ReplayRecord::Kind::Step) steps += record.steps;
            // The limit applies to the total over all chunks, not only to one record. Failing the
            // reader ends the loop, and the check after it reports the error.
            if (steps > kMostSteps) in.Fail();
            contents.records.push_back(record);
        }
        if (in.Bad()) {
            error = "damaged: chunk " + std::to_string(chunkIndex) +
                    " holds a record that does "
                    "not read";
            return std::nullopt;
        }
    }
    // Still at the magic means the loop never ran: the file holds nothing after it.
    if (at == kMagic.size()) {
        error = "damaged: the file ends inside its header";
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
