#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A cursor over one value of a parsed JSON document. It knows the value's JSON Pointer path and
// adds every problem it meets, as "file: /path: message", to an error list shared by all cursors
// of one load, so that a single pass shows an author every mistake at once. Nothing here throws.
// A cursor refers to its document and to the error list: both must outlive it.
class JsonReader {
public:
    // How many arrays and objects may be open at once; content needs a handful, and a limit keeps
    // a broken or hostile file from costing time and memory.
    static constexpr int kMaxDepth = 64;

    // The largest file a content reader takes; a bigger one is refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // A cursor on `root`; `file` is the name its errors carry.
    JsonReader(const nlohmann::json& root, std::string file, std::vector<std::string>& errors);

    // Reads a whole content file through the guarded opener: a name that holds no regular file
    // is "file not found", one that cannot be read or is over kMaxFileBytes is reported too,
    // under the name `file`, and the result is nullopt.
    [[nodiscard]] static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                                             std::string_view file,
                                                             std::vector<std::string>& errors);
    // Reads (as ReadFile) and parses a file; a file that cannot be read or a syntax error (with
    // line and column) is reported under the name `file`, and the result is nullopt. A key given
    // twice in one object is reported at its pointer, and the document is still returned.
    [[nodiscard]] static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& path,
                                                                 std::string_view file,
                                                                 std::vector<std::string>& errors);
    // Parses text, reporting a syntax error as ParseFile does; so are a number beyond the range
    // of a double and values nested deeper than kMaxDepth, at their pointer.
    [[nodiscard]] static std::optional<nlohmann::json> Parse(std::string_view text,
                                                             std::string_view file,
                                                             std::vector<std::string>& errors);
    // The form of every error line; the document root (an empty pointer) is shown as "/".
    // Control characters become spaces, so the result is always one line.
    [[nodiscard]] static std::string FormatError(std::string_view file, std::string_view path,
                                                 std::string_view message);

    [[nodiscard]] const nlohmann::json& Value() const noexcept { return *_value; }
    // JSON Pointer of the value: "" for the root, "/itemsSets/0/setName" further down.
    [[nodiscard]] const std::string& Path() const noexcept { return _path; }
    // Adds a problem with this value to the error list.
    void Error(std::string_view message) const;

    // True when the value is an object; otherwise reports it and returns false.
    [[nodiscard]] bool ExpectObject() const;
    // The member `key`. Reports "missing field" at the member's path when an object lacks it, or
    // a type error when the value is not an object, and returns nullopt.
    [[nodiscard]] std::optional<JsonReader> Field(std::string_view key) const;
    // The member `key`, or nullopt without a report when it is absent (or this is no object).
    [[nodiscard]] std::optional<JsonReader> OptionalField(std::string_view key) const;
    // Cursors on the elements of an array, in order; anything else is reported and gives none.
    [[nodiscard]] std::vector<JsonReader> Elements() const;
    // Each member of an object as (name, cursor), in name order; anything else is reported and
    // gives none. For objects whose names are data, such as ids.
    [[nodiscard]] std::vector<std::pair<std::string, JsonReader>> Members() const;
    // Reports each member of an object whose name is not in `known`, so typos don't turn into
    // silent defaults; a known name a letter or two away is offered as "did you mean".
    void ReportUnknownFields(std::initializer_list<std::string_view> known) const;

    // The value as T: std::string, bool, int (32-bit), float (finite), Vector3 ([x, y, z]),
    // Vector3Int ([i, j, k] integers) or Color ("#RRGGBB" or "#RRGGBBAA"). A mismatch is
    // reported and gives nullopt.
    template <class T>
    [[nodiscard]] std::optional<T> As() const;

    // A required member as T; nullopt after a report when it is absent or mistyped.
    template <class T>
    [[nodiscard]] std::optional<T> Get(std::string_view key) const {
        const std::optional<JsonReader> field = Field(key);
        return field ? field->As<T>() : std::nullopt;
    }
    // A member with a default: `fallback` when absent, and after a report when mistyped.
    template <class T>
    [[nodiscard]] T Get(std::string_view key, T fallback) const {
        const std::optional<JsonReader> field = OptionalField(key);
        if (!field) return fallback;
        std::optional<T> value = field->As<T>();
        return value ? std::move(*value) : std::move(fallback);
    }

private:
    JsonReader(const nlohmann::json& value, const JsonReader& parent, std::string path);
    void TypeError(std::string_view expected) const;

    const nlohmann::json* _value{nullptr};
    std::string _file;
    std::string _path;
    std::vector<std::string>* _errors{nullptr};
};

template <>
std::optional<std::string> JsonReader::As<std::string>() const;
template <>
std::optional<bool> JsonReader::As<bool>() const;
template <>
std::optional<int> JsonReader::As<int>() const;
template <>
std::optional<float> JsonReader::As<float>() const;
template <>
std::optional<Vector3> JsonReader::As<Vector3>() const;
template <>
std::optional<Vector3Int> JsonReader::As<Vector3Int>() const;
template <>
std::optional<Color> JsonReader::As<Color>() const;

}  // namespace engine
