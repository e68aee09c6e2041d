/*
 * Checks how engine::OpenUrl hands an address to an opener program and which addresses it refuses.
 * The fixture writes a shell script to act as the opener, and the script leaves its arguments in a
 * file that the test polls for, so the test sees what reached the other process. The table of
 * addresses uses a harmless program instead and compares the return value with the error log. The
 * last two tests cover the log text for a refused address and for a program that cannot be
 * started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"
#include "tests/CaseName.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

namespace fs = std::filesystem;

// A stand-in for xdg-open that writes the arguments it was given, NUL-separated,
// next to itself (through a rename, so the file appears complete).
class RecordingOpener : public testing::Test {
protected:
    // mkdtemp overwrites the X's in place, so it needs a writable string; afterwards `pattern`
    // holds the name of the directory it created.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nook-open-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _script = _dir / "opener";
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before it is ever run.
        std::ofstream(_script) << "#!/bin/sh\n"
                                  "dir=$(dirname \"$0\")\n"
                                  "printf '%s\\0' \"$@\" > \"$dir/args.tmp\"\n"
                                  "mv \"$dir/args.tmp\" \"$dir/args\"\n";
        fs::permissions(_script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The arguments the opener received, waiting for it to run.
    std::vector<std::string> ReceivedArguments() const {
        const fs::path file = _dir / "args";
        // Waits at most 1000 x 10 ms, about 10 seconds. If the file never appears, the stream
        // below fails to open and the result is empty, so the comparison fails instead of the test
        // hanging.
        for (int i = 0; i < 1000 && !fs::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> arguments;
        std::string current;
        for (char c : bytes) {
            // NUL ends each argument, so "a\0b\0" gives {"a", "b"}, and spaces or newlines inside
            // an argument survive.
            if (c == '\0') {
                arguments.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        return arguments;
    }

    fs::path _dir;
    fs::path _script;
};

TEST_F(RecordingOpener, AddressArrivesAsOneUntouchedArgument) {
    // Quotes, `$(...)`, backticks, a pipe and `&` would each change the outcome if a shell parsed
    // this string.
    const std::string url =
        "https://example.org/a b?q='x\"y'; rm -rf ~ && $(touch pwned) `id` | cat > out &";
    ASSERT_TRUE(engine::OpenUrl(url, _script.string()));
    EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{url});
    // Nothing the address spelled out was run by a shell.
    EXPECT_FALSE(fs::exists(_dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

struct AddressCase {
    std::string name;
    std::string url;
    // Decides both the expected return value and, inverted, whether the error is logged.
    bool accepted;
};

class OpenUrlAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(OpenUrlAddresses, OnlyWebAddressesAreHandedOn) {
    LogCapture log;
    // `true` exits at once and ignores its arguments, so accepted addresses open nothing on the
    // machine running the tests.
    EXPECT_EQ(engine::OpenUrl(GetParam().url, "true"), GetParam().accepted);
    EXPECT_EQ(log.Contains(LogLevel::Error, "not an http or https address"), !GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrlAddresses,
    testing::Values(AddressCase{"Https", "https://example.org/privacy", true},
                    AddressCase{"Http", "http://example.org", true},
                    AddressCase{"UpperCaseScheme", "HTTPS://EXAMPLE.ORG/", true},
                    AddressCase{"SchemeOnly", "https://", false},
                    AddressCase{"OneSlash", "http:/example.org", false},
                    AddressCase{"Ftp", "ftp://example.org", false},
                    AddressCase{"File", "file:///etc/passwd", false},
                    AddressCase{"Javascript", "javascript:alert(1)", false},
                    AddressCase{"OptionLike", "--help", false},
                    AddressCase{"LeadingSpace", " https://example.org", false},
                    AddressCase{"Empty", "", false},
                    AddressCase{"NewLine", "https://example.org/\nsecond line", false},
                    AddressCase{"ControlByte", "https://example.org/\x7f", false}),
    CaseName());

TEST(OpenUrl, RejectedAddressIsLoggedOnOneLine) {
    LogCapture log;
    EXPECT_FALSE(engine::OpenUrl("ftp://a\nb"));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message.find('\n'), std::string::npos);
}

TEST(OpenUrl, MissingProgramFailsWithAnError) {
    LogCapture log;
    EXPECT_FALSE(engine::OpenUrl("https://example.org", "/nonexistent/nook-opener"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start /nonexistent/nook-opener"));
}

}  // namespace
