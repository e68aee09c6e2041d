/*
 * Turns the ad settings text into two checked strings, or into a list of problems. Load reads the
 * file and passes its text to Parse, which reads each value through ReadSecret; problems gather in
 * one vector, which Load logs at the end. A result comes back only when both values pass.
 */
#include "game/Ads/AdsSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/JsonReader.h"

namespace game {
namespace {

// Plain range comparisons do not depend on the locale, and the bytes of a non-ASCII letter match
// none of them.
bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool IsLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The member as a string of `length` characters that all pass `allowed`;
// a mismatch is reported by its length or by the rule, never by its text.
template <class Allowed>
std::optional<std::string> ReadSecret(const engine::JsonReader& root, std::string_view key,
                                      std::size_t length, Allowed allowed, std::string_view rule) {
    std::optional<std::string> value = root.Get<std::string>(key);
    if (!value) return std::nullopt;
    // The member has just been read as a string, so field holds a value and is used below without
    // a check.
    const std::optional<engine::JsonReader> field = root.Field(key);
    // A wrong length ends the check, so a value gets one report: an SDK key of 85 characters gives
    // "expected 86 characters, found 85".
    if (value->size() != length) {
        field->Error("expected " + std::to_string(length) + " characters, found " +
                     std::to_string(value->size()));
        return std::nullopt;
    }
    if (!std::all_of(value->begin(), value->end(), allowed)) {
        field->Error("expected only " + std::string(rule));
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<AdsSettings> AdsSettings::Parse(std::string_view text,
                                              std::vector<std::string>& errors) {
    // NOTE: not JsonReader::Parse: a syntax error there quotes the text last
    // read, which may be part of a key.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        errors.push_back(engine::JsonReader::FormatError(kFileName, "", "not valid JSON"));
        return std::nullopt;
    }
    const engine::JsonReader root(document, std::string(kFileName), errors);
    if (!root.ExpectObject()) return std::nullopt;
    std::optional<std::string> sdkKey = ReadSecret(root, "adsSdkKey", kSdkKeyLength, IsKeyCharacter,
                                                   "letters, digits, '-' and '_'");
    std::optional<std::string> adUnitId = ReadSecret(
        root, "rewardedAdUnitId", kAdUnitIdLength, IsLowerHexDigit, "lowercase hexadecimal digits");
    // Both values are read before either is tested, so one run reports the problems of both.
    if (!sdkKey || !adUnitId) return std::nullopt;
    return AdsSettings{std::move(*sdkKey), std::move(*adUnitId)};
}

std::optional<AdsSettings> AdsSettings::Load(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    const std::optional<std::string> text =
        engine::JsonReader::ReadFile(contentDir / kFileName, kFileName, errors);
    std::optional<AdsSettings> settings;
    // Without text, settings stays empty and only the errors gathered so far are logged.
    if (text) settings = Parse(*text, errors);
    for (const std::string& error : errors) engine::Log::Error("[Ads] " + error);
    return settings;
}

}  // namespace game
