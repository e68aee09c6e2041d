#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The addresses the game opens, from content/settings.json:
//   { "privacyPolicyUrl": "https://...", "storePageUrl": "https://...", "applicationId": "..." }
// The store page of the app is storePageUrl followed by the application identifier.
struct LinkSettings {
    static constexpr std::string_view kFileName = "settings.json";

    std::string privacyPolicyUrl;
    std::string storePageUrl;
    std::string applicationId;

    [[nodiscard]] std::string StorePageForApp() const { return storePageUrl + applicationId; }

    // The settings in `text`, or nullopt with every problem appended to `errors`.
    [[nodiscard]] static std::optional<LinkSettings> Parse(std::string_view text,
                                                           std::vector<std::string>& errors);
    // Reads `<contentDir>/settings.json`, appending problems to `errors`.
    [[nodiscard]] static std::optional<LinkSettings> Load(const std::filesystem::path& contentDir,
                                                          std::vector<std::string>& errors);
};

}  // namespace game
