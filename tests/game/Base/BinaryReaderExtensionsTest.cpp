/*
 * Checks that ReadAllBytes returns the rest of a stream byte for byte, whatever its length
 * relative to the 4096-byte chunk, and nothing from a failed stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/Base/BinaryReaderExtensions.h"

namespace game {
namespace {

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes; adding i / 256 shifts each block, so byte 0 is 0, byte
    // 256 is 1 and byte 4096 is 16. A repeated or swapped chunk therefore shows.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(BinaryReaderExtensions, ReadAllBytesReturnsEverythingLeft) {
    // Sizes around the 4096-byte chunk, and a start in the middle of the stream.
    struct Case {
        std::size_t size;
        std::size_t alreadyRead;
    };
    // 12289 is three chunks and one byte; 5000 - 904 leaves exactly one chunk.
    const Case cases[] = {{0, 0},     {1, 0},   {4095, 0},   {4096, 0}, {4097, 0},
                          {12289, 0}, {10, 10}, {5000, 904}, {9000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, " + std::to_string(c.alreadyRead) + " read");
        const std::string content = Pattern(c.size);
        std::istringstream stream(content);
        stream.ignore(static_cast<std::streamsize>(c.alreadyRead));
        const std::vector<std::uint8_t> bytes = BinaryReaderExtensions::ReadAllBytes(stream);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), content.substr(c.alreadyRead));
        EXPECT_TRUE(stream.eof());
    }
}

TEST(BinaryReaderExtensions, FailedStreamGivesNothing) {
    std::istringstream stream("data");
    stream.setstate(std::ios::failbit);
    EXPECT_TRUE(BinaryReaderExtensions::ReadAllBytes(stream).empty());
}

}  // namespace
}  // namespace game
