#include "engine/core/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

ReplayFile::Contents Parsed(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const auto contents = ReplayFile::Parse(bytes, error);
    EXPECT_TRUE(contents) << error;
    return contents.value_or(ReplayFile::Contents{});
}

// A browser lays its interface out with its pixel ratio and a notch's insets as well as its
// size: a replay that did not know them would lay out, and touch, another screen.
TEST(ReplayFile, TheHeaderKeepsWhatTheInterfaceIsLaidOutWith) {
    struct Case {
        const char* name;
        ReplayHeader header;
    };
    ReplayHeader desktop;
    desktop.gameVersion = "1.2.3";
    desktop.contentHash = 0x0123456789abcdefull;
    desktop.randomSeed = 7;
    ReplayHeader phone = desktop;
    phone.windowSize = {1080, 1920};
    phone.pixelRatio = 2.625f;
    phone.safeInsets = {0.0f, 96.0f, 0.0f, 48.5f};
    phone.save = std::vector<std::uint8_t>{1, 2, 3};
    for (const Case& c : {Case{"a desktop window", desktop}, Case{"a phone's browser", phone}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(ReplayFile::EncodeHeader(c.header)).header, c.header);
    }
}

std::vector<std::uint8_t> Little32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Files recorded before the header had them (the sessions kept as tests, a player's last one)
// still play, as the desktop window they came from.
TEST(ReplayFile, AFirstVersionHeaderReadsAsADesktopWindow) {
    // Version 1, game "1.0", content hash 0x11, seed 5, 540 x 960, no save.
    const std::vector<std::uint8_t> payload = {1, 3, '1', '.', '0',  0x11, 0,    0,    0, 0,
                                               0, 0, 0,   5,   0x9c, 4,    0xc0, 0x07, 0};
    std::vector<std::uint8_t> file = {'N', 'O', 'O', 'K', 'R', 'P', 'L', 'Y'};
    for (const auto& part : {Little32(static_cast<std::uint32_t>(payload.size())),
                             Little32(Crc32(payload)), payload}) {
        file.insert(file.end(), part.begin(), part.end());
    }
    const ReplayHeader header = Parsed(file).header;
    EXPECT_EQ(header.gameVersion, "1.0");
    EXPECT_EQ(header.contentHash, 0x11u);
    EXPECT_EQ(header.randomSeed, 5u);
    EXPECT_EQ(header.windowSize, Vector2Int(540, 960));
    EXPECT_FALSE(header.save);
    EXPECT_EQ(header.pixelRatio, 1.0f);
    EXPECT_EQ(header.safeInsets, (std::array<float, 4>{}));
}

}  // namespace
}  // namespace engine
