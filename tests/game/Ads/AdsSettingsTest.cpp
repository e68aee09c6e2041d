/*
 * Checks how ad settings are read from JSON text and from a directory: which values are accepted,
 * which message a rejected document gives, and that the values stay out of the messages. Document
 * builds the JSON, the first test feeds a table of texts straight to AdsSettings::Parse, and the
 * other two go through AdsSettings::Load and look at what LogCapture recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Ads/AdsSettings.h"

namespace {

using game::AdsSettings;

// The accepted length, in one repeated letter so that a run of eight k's in an error message gives
// away a leaked key.
const std::string kKey(86, 'k');
const std::string kUnit = "0123456789abcdef";

// Both values are pasted in without escaping, so a quote or backslash in one would change the JSON
// itself.
std::string Document(const std::string& key, const std::string& unit) {
    return R"({"adsSdkKey": ")" + key + R"(", "rewardedAdUnitId": ")" + unit + R"("})";
}

TEST(AdsSettings, ValidatesBothSecrets) {
    struct Case {
        const char* name;
        std::string text;
        // A fragment of the expected message, matched with find, so the text around it may change
        // freely.
        const char* error;  // nullptr: accepted
    };
    // A rejected row breaks one rule only, because the loop demands exactly one error. The row
    // with a plus is 85 + 1 = 86 characters, so only the character rule can refuse it.
    const std::vector<Case> cases = {
        {"well formed", Document(kKey, kUnit), nullptr},
        {"every key character", Document("ABCXYZabcxyz0189-_" + std::string(68, 'Q'), kUnit),
         nullptr},
        {"other services' members are left alone",
         R"({"_comment": "x", "privacyUrl": "y", "adsSdkKey": ")" + kKey +
             R"(", "rewardedAdUnitId": ")" + kUnit + R"("})",
         nullptr},
        {"key too short", Document(std::string(85, 'k'), kUnit),
         "/adsSdkKey: expected 86 characters, found 85"},
        {"key too long", Document(std::string(87, 'k'), kUnit),
         "/adsSdkKey: expected 86 characters, found 87"},
        {"key with a plus", Document(std::string(85, 'k') + "+", kUnit),
         "/adsSdkKey: expected only letters, digits, '-' and '_'"},
        {"unit in capitals", Document(kKey, "0123456789ABCDEF"),
         "/rewardedAdUnitId: expected only lowercase hexadecimal digits"},
        {"unit not hex", Document(kKey, "0123456789abcdeg"),
         "/rewardedAdUnitId: expected only lowercase hexadecimal digits"},
        {"unit too short", Document(kKey, "0123456789abcde"),
         "/rewardedAdUnitId: expected 16 characters, found 15"},
        {"key missing", R"({"rewardedAdUnitId": ")" + kUnit + R"("})", "/adsSdkKey: missing field"},
        {"unit a number", R"({"adsSdkKey": ")" + kKey + R"(", "rewardedAdUnitId": 12})",
         "/rewardedAdUnitId: expected a string"},
        {"not an object", "[]", "expected an object"},
        {"not JSON", R"({"adsSdkKey": ")" + kKey, "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const auto settings = AdsSettings::Parse(c.text, errors);
        if (!c.error) {
            // Must be an ASSERT: the lines below dereference the result.
            ASSERT_TRUE(settings) << c.name << ": " << (errors.empty() ? "" : errors.front());
            EXPECT_EQ(settings->sdkKey.size(), 86u) << c.name;
            EXPECT_EQ(settings->rewardedAdUnitId, kUnit) << c.name;
            continue;
        }
        EXPECT_FALSE(settings) << c.name;
        // Stops here on an empty list, since front() needs an element.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors.front().find(c.error), std::string::npos)
            << c.name << ": " << errors.front();
        EXPECT_EQ(errors.front().find("kkkkkkkk"), std::string::npos) << c.name << ": key in error";
        // The ids in the table start with these ten digits, in capitals or not, so one search
        // covers them.
        EXPECT_EQ(errors.front().find("0123456789"), std::string::npos)
            << c.name << ": id in error";
    }
}

TEST(AdsSettings, ShippedSettingsAreWellFormed) {
    engine::LogCapture log;
    const auto settings = AdsSettings::Load(NOOK_CONTENT_DIR);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AdsSettings, ProblemsAreLoggedWithoutTheValues) {
    engine::Application app;
    const std::string secretKey = "SecretPrefix" + std::string(70, 'z');  // 82: too short
    const std::string secretUnit = "feedfacefeedfac";                     // 15: too short
    // The first text parses but has two short values; the second lacks its closing brace, so it
    // fails as JSON instead.
    for (const std::string& text :
         {Document(secretKey, secretUnit), R"({"adsSdkKey": ")" + secretKey + R"(")"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(app.PersistentDataPath() / "settings.json") << text;
        engine::LogCapture log;
        EXPECT_FALSE(AdsSettings::Load(app.PersistentDataPath()));
        // Without a logged line the loop below would pass having checked nothing.
        ASSERT_FALSE(log.Lines().empty());
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.message.find("SecretPrefix"), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find(secretUnit), std::string::npos) << line.message;
        }
    }
}

}  // namespace
