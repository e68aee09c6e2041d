/*
 * Turns the settings text into three checked strings, or into nullopt with the reasons appended to
 * the caller's error list. Load reads the file and hands its text to Parse, which goes on to the
 * next field after one fails, so a single run can report problems in all three. A LinkSettings is
 * built only when each field has passed.
 */
#include "game/Content/LinkSettings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/content/JsonReader.h"

namespace game {
namespace {

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") && url.size() > 8 &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' '; });
}

std::optional<std::string> ReadAddress(const engine::JsonReader& root, std::string_view key) {
    std::optional<std::string> value = root.Get<std::string>(key);
    if (value && !IsWebAddress(*value)) {
        root.Field(key)->Error("expected an https address without spaces");
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<LinkSettings> LinkSettings::Parse(std::string_view text,
                                                std::vector<std::string>& errors) {
    // The list may already hold earlier problems; only growth past this count fails the parse.
    const std::size_t before = errors.size();
    // The file also holds the ad network's secrets: a syntax error must not quote the text.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        errors.push_back(engine::JsonReader::FormatError(kFileName, "", "not valid JSON"));
        return std::nullopt;
    }
    const std::optional<engine::JsonReader> root(
        engine::JsonReader(document, std::string(kFileName), errors));
    if (!root->ExpectObject()) return std::nullopt;
    std::optional<std::string> privacy = ReadAddress(*root, "privacyPolicyUrl");
    std::optional<std::string> store = ReadAddress(*root, "storePageUrl");
    std::optional<std::string> id = root->Get<std::string>("applicationId");
    // all_of is true for an empty range, so an empty identifier needs its own test.
    if (id && (id->empty() || !std::all_of(id->begin(), id->end(), [](unsigned char c) {
                   return std::isalnum(c) || c == '.' || c == '_' || c == '-';
               }))) {
        root->Field("applicationId")->Error("expected letters, digits, '.', '_' and '-'");
        id.reset();
    }
    if (errors.size() != before || !privacy || !store || !id) return std::nullopt;
    return LinkSettings{std::move(*privacy), std::move(*store), std::move(*id)};
}

std::optional<LinkSettings> LinkSettings::Load(const std::filesystem::path& contentDir,
                                               std::vector<std::string>& errors) {
    const std::optional<std::string> text =
        engine::JsonReader::ReadFile(contentDir / kFileName, kFileName, errors);
    if (!text) return std::nullopt;
    return Parse(*text, errors);
}

}  // namespace game
