/*
 * Checks JsonReader in two stages: parsing text or a file into a document, then reading typed
 * values through cursors that know their place in it. Both stages append to one list of error
 * lines, each made of the file name, a JSON Pointer and a message, and hand back an empty result
 * or a fallback instead of throwing. The tests compare whole lines where they can, so the wording
 * and the order of the errors are part of what is fixed here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonReader.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::Color;
using engine::JsonReader;
using engine::Vector3;
using engine::Vector3Int;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// One parsed document and the error list its cursors fill.
struct Document {
    // The order of the members matters: Parse fills `errors` while `json` is being made, and
    // `root` needs both. A text that fails to parse becomes a JSON null, so `root` still has a
    // value to stand on.
    explicit Document(std::string_view text)
        : json(JsonReader::Parse(text, "test.json", errors).value_or(nullptr)),
          root(json, "test.json", errors) {}

    std::vector<std::string> errors;
    nlohmann::json json;
    JsonReader root;
};

TEST(JsonReaderParse, SyntaxErrorNamesFileLineAndColumn) {
    std::vector<std::string> errors;
    const auto document = JsonReader::Parse("{\n  \"a\": 1,\n}", "items/sofa.json", errors);
    EXPECT_FALSE(document.has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], StartsWith("items/sofa.json: /: parse error at line 3, column 1"));
}

TEST(JsonReaderParse, DuplicateKeysAreReportedAtTheirPointerAndTheDocumentStillLoads) {
    std::vector<std::string> errors;
    const auto document = JsonReader::Parse(
        R"({"a": [1, {"b": 1, "c": 2, "b": 3}], "d": {"b": 1}, "a": 0})", "f.json", errors);
    // A repeated key is an error line but not a failed parse, unlike bad syntax or an overflowing
    // number.
    EXPECT_TRUE(document.has_value());
    // "b" in another object is no duplicate; the index of the array element is kept.
    EXPECT_THAT(errors,
                ElementsAre("f.json: /a/1/b: duplicate key; only one value per key is allowed",
                            "f.json: /a: duplicate key; only one value per key is allowed"));
}

TEST(JsonReaderParse, DuplicateKeysInNestedArraysGetTheRightIndex) {
    std::vector<std::string> errors;
    (void)JsonReader::Parse(R"([[0, 1], [{"x": 1}, "s", {"x": 1, "x": 2}]])", "f.json", errors);
    // The outer index is 1 and the inner one 2: the closed array and the plain string before the
    // object both have to be counted.
    EXPECT_THAT(errors, ElementsAre(StartsWith("f.json: /1/2/x: duplicate key")));
}

TEST(JsonReaderParse, NumbersBeyondADoubleAreReportedAtTheirPointer) {
    // The largest double is about 1.8e308, so 1e400 cannot be held and the parse fails. The second
    // case also shows the pointer escaping '~' as "~0", the third that the root is written as "/".
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"gridSize": [1, 1e400, 1]})", "f.json: /gridSize/1: number overflow parsing '1e400'"},
        {R"({"a": [0, {"b~c": -1e400}]})", "f.json: /a/1/b~0c: number overflow parsing '-1e400'"},
        {"1e400", "f.json: /: number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(JsonReader::Parse(c.text, "f.json", errors).has_value()) << c.text;
        EXPECT_THAT(errors, ElementsAre(c.error)) << c.text;
    }
}

// `depth` arrays, one inside the other, around a 0.
std::string NestedArrays(int depth) {
    // For example, a depth of 2 gives "[[0]]".
    return std::string(static_cast<std::size_t>(depth), '[') + "0" +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReaderParse, NestingIsLimitedAndTheTooDeepValueIsNamed) {
    std::vector<std::string> errors;
    // The limit itself is still allowed; one level more is not.
    EXPECT_TRUE(
        JsonReader::Parse(NestedArrays(JsonReader::kMaxDepth), "f.json", errors).has_value());
    EXPECT_THAT(errors, IsEmpty());

    std::string tooDeepPointer;
    // The value named is the first one beyond the limit, reached through element 0 of every array
    // around it. Were the limit 2, "[[[0]]]" would be reported at /0/0.
    for (int i = 0; i < JsonReader::kMaxDepth; ++i) tooDeepPointer += "/0";
    // Far too deep gives the same single error as one level too deep, not one error per level.
    for (const int depth : {JsonReader::kMaxDepth + 1, 10'000}) {
        errors.clear();
        EXPECT_FALSE(JsonReader::Parse(NestedArrays(depth), "f.json", errors).has_value());
        EXPECT_THAT(errors, ElementsAre("f.json: " + tooDeepPointer +
                                        ": nested deeper than 64 "
                                        "arrays and objects"))
            << depth;
    }
    // Pointers still follow keys and indexes after deep values have closed again.
    errors.clear();
    (void)JsonReader::Parse(R"({"a": [[[[{}]]], {"k": 1, "k": 2}]})", "f.json", errors);
    // Element 0 of "a" opens and closes four levels, after which the pointer must be back in "a"
    // and counting on to 1.
    EXPECT_THAT(errors, ElementsAre(StartsWith("f.json: /a/1/k: duplicate key")));
}

TEST(JsonReaderParse, MissingFileIsReported) {
    std::vector<std::string> errors;
    const auto document = JsonReader::ParseFile(
        std::filesystem::temp_directory_path() / "nook-no-such-dir" / "x.json", "x.json", errors);
    EXPECT_FALSE(document.has_value());
    EXPECT_THAT(errors, ElementsAre("x.json: /: file not found"));
}

// What is at a content path but is no file is missing content, and a pipe must not hang the
// load waiting for a writer; a real file is read whole.
TEST(JsonReaderParse, OnlyRegularFilesAreRead) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nook-json-files-" + std::to_string(::getpid()));
    // Makes a folder with a file's name, and with it the parent that the pipe and the real file go
    // into.
    std::filesystem::create_directories(dir / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // The closing bracket comes after 100000 spaces, so a read that stopped early would leave text
    // that does not parse.
    std::string big = "[" + std::string(100000, ' ') + "1]";
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // it is read.
    std::ofstream(dir / "big.json") << big;
    for (const char* name : {"folder.json", "pipe.json"}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(JsonReader::ParseFile(dir / name, name, errors).has_value()) << name;
        EXPECT_THAT(errors, ElementsAre(std::string(name) + ": /: file not found"));
    }
    std::vector<std::string> errors;
    const auto document = JsonReader::ParseFile(dir / "big.json", "big.json", errors);
    EXPECT_THAT(errors, IsEmpty());
    // An empty optional never equals a value, so this also checks that the parse succeeded.
    EXPECT_EQ(document, nlohmann::json::parse("[1]"));
    std::filesystem::remove_all(dir);
}

TEST(JsonReaderFormatError, IsAlwaysOneLine) {
    EXPECT_EQ(JsonReader::FormatError("a.json", "", "bad"), "a.json: /: bad");
    // A line break inside a message becomes a space, which keeps one error to one line of a log.
    EXPECT_EQ(JsonReader::FormatError("a.json", "/x", "line one\nline two"),
              "a.json: /x: line one line two");
}

TEST(JsonReaderField, MissingFieldIsReportedAtItsOwnPointer) {
    Document document(R"({"outer": {"inner": 1}})");
    const auto outer = document.root.Field("outer");
    ASSERT_TRUE(outer.has_value());
    EXPECT_FALSE(outer->Field("absent").has_value());
    // Asks for the same absent name again but adds no error: only Field treats absence as a fault.
    EXPECT_FALSE(outer->OptionalField("absent").has_value());
    EXPECT_THAT(document.errors, ElementsAre("test.json: /outer/absent: missing field"));
}

TEST(JsonReaderField, FieldOfANonObjectIsATypeError) {
    Document document(R"({"list": [1]})");
    // The error belongs to the list itself, so it names /list and not /list/x.
    EXPECT_FALSE(document.root.Field("list")->Field("x").has_value());
    EXPECT_THAT(document.errors, ElementsAre("test.json: /list: expected an object, found array"));
}

TEST(JsonReaderField, PointerEscapesSlashAndTilde) {
    Document document(R"({"a/b": {"m~n": true}})");
    const auto inner = document.root.Field("a/b")->Field("m~n");
    ASSERT_TRUE(inner.has_value());
    // JSON Pointer separates steps with '/', so a slash inside a key is written "~1" and a tilde
    // "~0".
    EXPECT_EQ(inner->Path(), "/a~1b/m~0n");
}

TEST(JsonReaderElements, NonArrayIsReportedAndGivesNoElements) {
    Document document(R"({"list": {"a": 1}, "ok": [1, 2]})");
    // A wrong type gives an empty list as well as the error, so a caller can loop over the result
    // without checking first.
    EXPECT_THAT(document.root.Field("list")->Elements(), IsEmpty());
    const std::vector<JsonReader> elements = document.root.Field("ok")->Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].Path(), "/ok/1");
    EXPECT_THAT(document.errors, ElementsAre("test.json: /list: expected an array, found object"));
}

TEST(JsonReaderUnknownFields, SuggestsANearKnownName) {
    Document document(R"({"cellsize": 1, "roomSise": [1, 1, 1], "colour": "#FFFFFF", "cost": 3})");
    // The errors follow the sorted order in which the parsed object keeps its keys, not the order
    // of the text: "roomSise" is written second but reported last. "colour" is close to none of
    // the known names and gets no suggestion.
    document.root.ReportUnknownFields({"cellSize", "roomSize", "cost"});
    EXPECT_THAT(document.errors,
                ElementsAre("test.json: /cellsize: unknown field; did you mean \"cellSize\"?",
                            "test.json: /colour: unknown field",
                            "test.json: /roomSise: unknown field; did you mean \"roomSize\"?"));
}

// Reads `value` as T from a one-member document, returning the result and the error lines.
template <class T>
std::pair<std::optional<T>, std::vector<std::string>> ReadValue(const std::string& value) {
    // The value is pasted in as raw JSON, so a string has to bring its own quotes.
    Document document("{\"v\": " + value + "}");
    std::optional<T> result = document.root.Get<T>("v");
    // The errors are copied out, because the document they belong to ends with this call.
    return {result, document.errors};
}

TEST(JsonReaderAs, Integers) {
    struct Case {
        std::string json;
        std::optional<int> expected;
        std::string error;
    };
    // The two ends of int are accepted and the next number up is a range error. "1.0" is refused
    // although it is whole, because JSON text with a decimal point is parsed as a floating-point
    // number. An empty error text means none is expected.
    const Case cases[] = {
        {"5", 5, ""},
        {"-2147483648", std::numeric_limits<int>::min(), ""},
        {"2147483647", std::numeric_limits<int>::max(), ""},
        {"2147483648", std::nullopt, "integer out of range"},
        {"-3000000000", std::nullopt, "integer out of range"},
        {"2.5", std::nullopt, "expected an integer, found number"},
        {"1.0", std::nullopt, "expected an integer, found number"},
        {"\"5\"", std::nullopt, "expected an integer, found string"},
    };
    for (const Case& c : cases) {
        const auto [value, errors] = ReadValue<int>(c.json);
        EXPECT_EQ(value, c.expected) << c.json;
        if (c.error.empty()) {
            EXPECT_THAT(errors, IsEmpty()) << c.json;
        } else {
            EXPECT_THAT(errors, ElementsAre("test.json: /v: " + c.error)) << c.json;
        }
    }
}

TEST(JsonReaderAs, NumbersStringsAndBooleans) {
    EXPECT_EQ(ReadValue<float>("1").first, 1.0f);
    EXPECT_EQ(ReadValue<float>("-0.25").first, -0.25f);
    // 1e300 fits a double but not a float, so it passes the parser and is caught only by the
    // conversion, with a message of its own.
    EXPECT_THAT(ReadValue<float>("1e300").second,
                ElementsAre("test.json: /v: number out of range"));
    EXPECT_THAT(ReadValue<float>("null").second,
                ElementsAre("test.json: /v: expected a number, found null"));
    EXPECT_EQ(ReadValue<std::string>("\"text\"").first, "text");
    EXPECT_THAT(ReadValue<std::string>("3").second,
                ElementsAre("test.json: /v: expected a string, found number"));
    EXPECT_EQ(ReadValue<bool>("false").first, false);
    EXPECT_THAT(ReadValue<bool>("0").second,
                ElementsAre("test.json: /v: expected true or false, found number"));
}

TEST(JsonReaderAs, Vectors) {
    EXPECT_EQ(ReadValue<Vector3>("[1, -2.5, 0]").first, Vector3(1.0f, -2.5f, 0.0f));
    EXPECT_EQ(ReadValue<Vector3Int>("[4, 3, -5]").first, Vector3Int(4, 3, -5));
    // A wrong length, a wrong element and a wrong type all share one message at the array's own
    // pointer, with no index of the bad element.
    for (const std::string bad : {"[1, 2]", "[1, 2, 3, 4]", "[1, \"2\", 3]", "{\"x\": 1}"}) {
        EXPECT_THAT(ReadValue<Vector3>(bad).second,
                    ElementsAre("test.json: /v: expected an array of 3 numbers"))
            << bad;
    }
    // An element too large for int gets this same message, not the range error that a single
    // integer would get.
    for (const std::string bad : {"[1, 2.5, 3]", "[1, 2]", "[1, 2, 3000000000]"}) {
        EXPECT_THAT(ReadValue<Vector3Int>(bad).second,
                    ElementsAre("test.json: /v: expected an array of 3 integers"))
            << bad;
    }
}

TEST(JsonReaderAs, Colours) {
    struct Case {
        std::string json;
        std::optional<Color> expected;
    };
    // Six digits leave the colour opaque; eight add alpha at the end, so "#0000FF00" is blue with
    // alpha 0. Upper and lower case both work. "#+F0000" has the right length, but common number
    // parsers accept a leading sign, so every character has to be a hex digit.
    const Case cases[] = {
        {"\"#FF0000\"", Color{1.0f, 0.0f, 0.0f, 1.0f}},
        {"\"#00ff00\"", Color{0.0f, 1.0f, 0.0f, 1.0f}},
        {"\"#0000FF00\"", Color{0.0f, 0.0f, 1.0f, 0.0f}},
        {"\"#FFF\"", std::nullopt},
        {"\"#FFFFF\"", std::nullopt},
        {"\"#FFFFFFF\"", std::nullopt},
        {"\"FF0000\"", std::nullopt},
        {"\"#GG0000\"", std::nullopt},
        {"\"#+F0000\"", std::nullopt},
        {"\"red\"", std::nullopt},
        {"[1, 0, 0]", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto [value, errors] = ReadValue<Color>(c.json);
        EXPECT_EQ(value, c.expected) << c.json;
        if (c.expected) {
            EXPECT_THAT(errors, IsEmpty()) << c.json;
        } else {
            // Compares just the pointer and the start of the message, leaving the rest of its
            // wording open.
            EXPECT_THAT(errors, ElementsAre(HasSubstr("/v: expected a colour"))) << c.json;
        }
    }
}

TEST(JsonReaderGet, FallbackIsSilentWhenAbsentButAMistypeIsReported) {
    Document document(R"({"flag": "yes"})");
    EXPECT_EQ(document.root.Get<int>("count", 7), 7);
    EXPECT_THAT(document.errors, IsEmpty());
    // The fallback is returned for a value of the wrong type too, but here the error tells the
    // author of the file about it.
    EXPECT_TRUE(document.root.Get<bool>("flag", true));
    EXPECT_THAT(document.errors,
                ElementsAre("test.json: /flag: expected true or false, found string"));
}

}  // namespace
