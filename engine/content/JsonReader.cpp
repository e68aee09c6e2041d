/*
 * Loads JSON text and reads typed values from it, adding mistakes to the caller's error list
 * instead of stopping at the first. ParseFile passes the text from ReadFile to Parse, which
 * follows the library's events to know the pointer of the value being read. The caller then puts a
 * root cursor on the returned document. Field, OptionalField, Elements and Members step down from
 * it: a child cursor copies the file name, carries a longer path and shares the error list. The As
 * specialisations end the path by converting one value or reporting why it does not fit.
 */
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>

#include "engine/base/GuardedFile.h"

namespace engine {
namespace {

// JSON Pointer escaping: "~" and "/" may appear in keys.
std::string EscapePointerToken(std::string_view key) {
    // One pass over the source characters, so the "~" written for a "/" is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string token;
    for (const char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

// Takes only numbers stored as integers: 3.0 is a float to the library and gives nullopt, as does
// anything outside int.
std::optional<int> ToInt(const nlohmann::json& value) {
    // The unsigned case comes first because is_number_integer() is true for unsigned values too,
    // and one above the int64 maximum would turn negative when read as int64.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// Number of single-character edits between two keys, letter case ignored: the measure behind
// "did you mean" for a mistyped field name.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Folds A-Z only, so the distance does not depend on the locale.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Levenshtein distance in a single row: row[j] is the cost of turning the part of `a` handled
    // so far into the first j characters of `b`. For an empty `a` that is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] no longer has once this row
        // has overwritten it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution =
                diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            // The cheapest of a deletion, an insertion and a substitution. Swapped letters cost
            // two edits, so "nmae" is 2 away from "name".
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Integers are accepted as well. The range is checked as a double because converting one that
// float cannot hold is undefined: 1e39 gives nullopt, while a tiny 1e-50 just becomes 0.
std::optional<float> ToFiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Maps two hex digits to 0..1: "80" is 128, so about 0.502.
std::optional<float> HexChannel(std::string_view digits) {
    unsigned int channel = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), channel, 16);
    // from_chars stops at the first character it cannot use, so "1g" would pass as 1 without the
    // check that it reached the end.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<float>(channel) / 255.0f;
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& root, std::string file,
                       std::vector<std::string>& errors)
    : _value(&root), _file(std::move(file)), _errors(&errors) {}

// `path` is the complete pointer of the value, already escaped by the caller, not just the last
// token.
JsonReader::JsonReader(const nlohmann::json& value, const JsonReader& parent, std::string path)
    : _value(&value), _file(parent._file), _path(std::move(path)), _errors(parent._errors) {}

std::optional<std::string> JsonReader::ReadFile(const std::filesystem::path& path,
                                                std::string_view file,
                                                std::vector<std::string>& errors) {
    GuardedFile::Result read = GuardedFile::Read(path, kMaxFileBytes);
    // A failure without a system error number is reported like a missing file. This test must
    // precede the general Failed one, which would otherwise take that case.
    if (read.outcome == GuardedFile::Outcome::Missing ||
        (read.outcome == GuardedFile::Outcome::Failed && read.errorNumber == 0)) {
        errors.push_back(FormatError(file, "", "file not found"));
        return std::nullopt;
    }
    if (read.outcome == GuardedFile::Outcome::Failed) {
        errors.push_back(FormatError(file, "", "file cannot be read (" + read.error + ")"));
        return std::nullopt;
    }
    // An oversized file is refused as a whole; its bytes are not handed on.
    if (read.tooLarge) {
        errors.push_back(FormatError(file, "",
                                     "the file is larger than the " +
                                         GuardedFile::DescribeSize(kMaxFileBytes) +
                                         " a content file may hold"));
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt; it is Parse that then reports the syntax
    // error.
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::optional<nlohmann::json> JsonReader::ParseFile(const std::filesystem::path& path,
                                                    std::string_view file,
                                                    std::vector<std::string>& errors) {
    const std::optional<std::string> text = ReadFile(path, file, errors);
    // ReadFile has already added the error line, so nothing more is reported here.
    if (!text) return std::nullopt;
    return Parse(*text, file, errors);
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string_view file,
                                                std::vector<std::string>& errors) {
    // The library keeps the last of two equal keys without a word, so the parser's events are
    // followed to know each value's pointer and the keys already seen in every open object.
    struct OpenValue {
        // Length of `path` while this value is open: its own pointer is that prefix.
        std::size_t pathLength{0};
        // Decides how the next child is named: by nextIndex in an array, by lastKey in an object.
        bool isArray{false};
        std::size_t nextIndex{0};
        std::string lastKey;
        std::set<std::string, std::less<>> keys;
    };
    // One pointer for the innermost open value, cut back as values close, so that the
    // bookkeeping grows with the depth rather than with its square.
    std::string path;
    // Like `path`, declared outside the try block, so that the handlers below can still ask where
    // parsing stopped.
    std::vector<OpenValue> open;
    // The pointer of the value the parser is reading now, inside the innermost open one.
    const auto currentPath = [&]() -> std::string {
        // With `path` at "/items" and nextIndex at 2 this gives "/items/2"; before anything is
        // open it gives the root's empty pointer.
        if (open.empty()) return "";
        const OpenValue& parent = open.back();
        return path + "/" +
               (parent.isArray ? std::to_string(parent.nextIndex)
                               : EscapePointerToken(parent.lastKey));
    };
    // Thrown from the parser's callback: the library offers no other way to stop it there.
    struct TooDeep {
        std::string path;
    };
    const auto callback = [&](int /*depth*/, nlohmann::json::parse_event_t event,
                              nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: {
                // The new value is not in `open` yet, so the 64th level is still accepted and the
                // 65th throws.
                if (open.size() >= static_cast<std::size_t>(kMaxDepth))
                    throw TooDeep{currentPath()};
                // Must run before the index advances and before the push, since currentPath()
                // takes open.back() as the parent. In {"a":[1,{"b":2}]} the inner object opens as
                // "/a/1", and closing it cuts `path` back to "/a".
                path = currentPath();
                // An array or object counts as an element when it opens, a plain value at its own
                // event below, so no element is counted twice.
                if (!open.empty() && open.back().isArray) ++open.back().nextIndex;
                OpenValue value;
                value.pathLength = path.size();
                value.isArray = event == Event::array_start;
                open.push_back(std::move(value));
                break;
            }
            case Event::object_end:
            case Event::array_end:
                open.pop_back();
                // Back to the pointer of the enclosing value, or to empty once the root closes.
                path.resize(open.empty() ? 0 : open.back().pathLength);
                break;
            case Event::key: {
                OpenValue& object = open.back();
                // Stored before the duplicate check because currentPath() reads it for the error.
                // A key given three times adds two lines.
                object.lastKey = parsed.get<std::string>();
                if (!object.keys.insert(object.lastKey).second) {
                    errors.push_back(FormatError(
                        file, currentPath(), "duplicate key; only one value per key is allowed"));
                }
                break;
            }
            case Event::value:
                if (!open.empty() && open.back().isArray) ++open.back().nextIndex;
                break;
        }
        // Returning false would make the library drop the value from the document.
        return true;
    };
    // The library's messages start with an exception id the author has no use for.
    const auto withoutId = [](std::string_view what) {
        const std::size_t end = what.find("] ");
        return what.starts_with("[json.exception.") && end != std::string_view::npos
                   ? what.substr(end + 2)
                   : what;
    };
    // NOTE: the library reports syntax errors only by exception; they are caught right here.
    try {
        return nlohmann::json::parse(text, callback);
    } catch (const TooDeep& tooDeep) {
        errors.push_back(
            FormatError(file, tooDeep.path,
                        "nested deeper than " + std::to_string(kMaxDepth) + " arrays and objects"));
    } catch (const nlohmann::json::out_of_range& outOfRange) {
        // A number beyond what a double holds: the value being read is the one at fault.
        errors.push_back(FormatError(file, currentPath(), withoutId(outOfRange.what())));
    } catch (const nlohmann::json::exception& parseError) {
        // A syntax error has its line and column in the message, so no pointer is given.
        // out_of_range derives from this exception type, which is why its handler has to stand
        // first.
        errors.push_back(FormatError(file, "", withoutId(parseError.what())));
    }
    return std::nullopt;
}

std::string JsonReader::FormatError(std::string_view file, std::string_view path,
                                    std::string_view message) {
    std::string line(file);
    line += ": ";
    line += path.empty() ? std::string_view("/") : path;
    line += ": ";
    line += message;
    // One problem, one line: a key or a value quoted in the line may hold a line break.
    for (char& c : line) {
        // Without the cast, bytes of UTF-8 text would be negative where char is signed, and would
        // be blanked as control characters.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return line;
}

void JsonReader::Error(std::string_view message) const {
    _errors->push_back(FormatError(_file, _path, message));
}

// The library calls every numeric type "number", so 2.5 read as an int gives "expected an integer,
// found number".
void JsonReader::TypeError(std::string_view expected) const {
    Error(std::string("expected ") + std::string(expected) + ", found " + _value->type_name());
}

bool JsonReader::ExpectObject() const {
    if (_value->is_object()) return true;
    TypeError("an object");
    return false;
}

std::optional<JsonReader> JsonReader::Field(std::string_view key) const {
    if (!ExpectObject()) return std::nullopt;
    // The value is known to be an object here, so nullopt can only mean that the key is absent.
    std::optional<JsonReader> field = OptionalField(key);
    if (!field) {
        _errors->push_back(
            FormatError(_file, _path + "/" + EscapePointerToken(key), "missing field"));
    }
    return field;
}

std::optional<JsonReader> JsonReader::OptionalField(std::string_view key) const {
    if (!_value->is_object()) return std::nullopt;
    const auto member = _value->find(key);
    // A member holding null counts as present: it gets a cursor, and converting it reports a
    // mismatch instead of using a default.
    if (member == _value->end()) return std::nullopt;
    return JsonReader(*member, *this, _path + "/" + EscapePointerToken(key));
}

std::vector<JsonReader> JsonReader::Elements() const {
    std::vector<JsonReader> elements;
    // An empty array also returns no elements, but without an error line.
    if (!_value->is_array()) {
        TypeError("an array");
        return elements;
    }
    elements.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) {
        elements.push_back(JsonReader((*_value)[i], *this, _path + "/" + std::to_string(i)));
    }
    return elements;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
    std::vector<std::pair<std::string, JsonReader>> members;
    if (!ExpectObject()) return members;
    members.reserve(_value->size());
    for (const auto& [key, value] : _value->items()) {
        members.emplace_back(key, JsonReader(value, *this, _path + "/" + EscapePointerToken(key)));
    }
    return members;
}

void JsonReader::ReportUnknownFields(std::initializer_list<std::string_view> known) const {
    // Silent for other types, so that a value also read through Field does not get the same type
    // error twice.
    if (!_value->is_object()) return;
    for (const auto& [key, value] : _value->items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // A typo is usually a letter or two away; anything further off gets no guess.
        std::string_view closest;
        // With the strict comparison below, distances 0 to 2 qualify. 0 means that only letter
        // case differs, as in "Name" for "name". Among equally near names the one listed first
        // wins.
        std::size_t closestDistance = 3;
        for (const std::string_view candidate : known) {
            const std::size_t distance = EditDistance(key, candidate);
            if (distance < closestDistance) {
                closest = candidate;
                closestDistance = distance;
            }
        }
        std::string message = "unknown field";
        if (!closest.empty()) message += "; did you mean \"" + std::string(closest) + "\"?";
        // A cursor made for the member alone puts the error at the member's path rather than the
        // object's.
        JsonReader(value, *this, _path + "/" + EscapePointerToken(key)).Error(message);
    }
}

template <>
std::optional<std::string> JsonReader::As<std::string>() const {
    if (_value->is_string()) return _value->get<std::string>();
    TypeError("a string");
    return std::nullopt;
}

template <>
std::optional<bool> JsonReader::As<bool>() const {
    if (_value->is_boolean()) return _value->get<bool>();
    TypeError("true or false");
    return std::nullopt;
}

template <>
std::optional<int> JsonReader::As<int>() const {
    if (const std::optional<int> number = ToInt(*_value)) return number;
    // ToInt fails for two reasons, told apart here: 3000000000 is an integer out of range, 2.5 is
    // the wrong type.
    if (_value->is_number_integer()) {
        Error("integer out of range");
    } else {
        TypeError("an integer");
    }
    return std::nullopt;
}

template <>
std::optional<float> JsonReader::As<float>() const {
    if (const std::optional<float> number = ToFiniteFloat(*_value)) return number;
    // Same split as for int: 1e39 is a number but out of range, "1" is a string and so a type
    // error.
    if (_value->is_number()) {
        Error("number out of range");
    } else {
        TypeError("a number");
    }
    return std::nullopt;
}

template <>
std::optional<Vector3> JsonReader::As<Vector3>() const {
    const nlohmann::json& v = *_value;
    if (v.is_array() && v.size() == 3) {
        const std::optional<float> x = ToFiniteFloat(v[0]);
        const std::optional<float> y = ToFiniteFloat(v[1]);
        const std::optional<float> z = ToFiniteFloat(v[2]);
        if (x && y && z) return Vector3(*x, *y, *z);
    }
    // Wrong type, wrong length and a bad element all end here, with one line at the array's own
    // path.
    Error("expected an array of 3 numbers");
    return std::nullopt;
}

template <>
std::optional<Vector3Int> JsonReader::As<Vector3Int>() const {
    const nlohmann::json& v = *_value;
    if (v.is_array() && v.size() == 3) {
        const std::optional<int> x = ToInt(v[0]);
        const std::optional<int> y = ToInt(v[1]);
        const std::optional<int> z = ToInt(v[2]);
        // Elements follow ToInt, so [1, 2.0, 3] is refused.
        if (x && y && z) return Vector3Int(*x, *y, *z);
    }
    Error("expected an array of 3 integers");
    return std::nullopt;
}

template <>
std::optional<Color> JsonReader::As<Color>() const {
    if (_value->is_string()) {
        const std::string& text = _value->get_ref<const std::string&>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            const std::string_view digits = std::string_view(text).substr(1);
            // Alpha starts opaque and keeps that value when the text has only six digits.
            std::array<std::optional<float>, 4> channels{std::nullopt, std::nullopt, std::nullopt,
                                                         1.0f};
            // The length check leaves six or eight digits, so this fills three or four channels:
            // "#FF8000" gives 1, about 0.502, 0 and the preset alpha 1.
            for (std::size_t i = 0; i * 2 < digits.size(); ++i) {
                channels[i] = HexChannel(digits.substr(i * 2, 2));
            }
            // A pair that is not hex has left its channel empty, and one such channel refuses the
            // whole colour.
            if (std::all_of(channels.begin(), channels.end(),
                            [](const std::optional<float>& c) { return c.has_value(); })) {
                return Color{*channels[0], *channels[1], *channels[2], *channels[3]};
            }
        }
    }
    Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return std::nullopt;
}

}  // namespace engine
