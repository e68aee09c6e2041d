/*
 * Feeds LinkSettings::Parse JSON text built in memory and checks both the settings it yields and
 * the errors it appends to the caller's vector. Accepted text is followed through to the joined
 * store page address, while each refused text must give no settings and exactly one error that
 * points at the offending key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Content/LinkSettings.h"

namespace game {
namespace {

// The arguments are pasted in unescaped, so a quote or backslash in one would change the JSON
// itself.
std::string Settings(const std::string& privacy, const std::string& store, const std::string& id) {
    return R"({"adsSdkKey": "k", "privacyPolicyUrl": ")" + privacy + R"(", "storePageUrl": ")" +
           store + R"(", "applicationId": ")" + id + R"("})";
}

TEST(LinkSettings, ReadsTheAddressesAndBuildsTheStorePage) {
    std::vector<std::string> errors;
    const auto settings = LinkSettings::Parse(
        Settings("https://a.example/privacy", "https://a.example/app/", "games.nook"), errors);
    ASSERT_TRUE(settings) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(settings->privacyPolicyUrl, "https://a.example/privacy");
    // The slash between address and identifier comes from the end of storePageUrl.
    EXPECT_EQ(settings->StorePageForApp(), "https://a.example/app/games.nook");
}

// An address reaches the desktop's opener as one argument; anything that could read as an
// option, another scheme or a second argument is refused when the file is read.
TEST(LinkSettings, RefusesAddressesAndIdentifiersThatAreNotPlainWebPages) {
    struct Case {
        std::string text;
        std::string pointer;
    };
    // The text without storePageUrl lacks adsSdkKey too, yet one error is expected: that key's
    // absence must go unreported here.
    const std::vector<Case> cases{
        {Settings("http://a.example", "https://a.example/", "id"), "/privacyPolicyUrl"},
        {Settings("https://a.example", "--help", "id"), "/storePageUrl"},
        {Settings("https://a.example/x y", "https://a.example/", "id"), "/privacyPolicyUrl"},
        {Settings("https://a.example", "https://a.example/", "id&rm"), "/applicationId"},
        {Settings("https://a.example", "https://a.example/", ""), "/applicationId"},
        {R"({"privacyPolicyUrl": "https://a.example", "applicationId": "id"})", "/storePageUrl"},
        {"{ not json", "/"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(LinkSettings::Parse(c.text, errors)) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(errors[0].rfind("settings.json: " + c.pointer + ":", 0), 0u) << errors[0];
    }
}

}  // namespace
}  // namespace game
