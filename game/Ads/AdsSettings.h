#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The ad network's build settings from content/settings.json:
//   { "adsSdkKey": "<86 of A-Z a-z 0-9 - _>", "rewardedAdUnitId": "<16 lowercase hex digits>" }
// Other members belong to other services and are left alone.
//
// WARNING: both values are secrets of the build. No message here, nor any
// caller's, may contain them; errors name the field and the rule only.
struct AdsSettings {
    static constexpr std::size_t kSdkKeyLength = 86;
    static constexpr std::size_t kAdUnitIdLength = 16;
    static constexpr std::string_view kFileName = "settings.json";

    std::string sdkKey;
    std::string rewardedAdUnitId;

    // The settings in `text`, or nullopt with every problem appended to `errors`.
    [[nodiscard]] static std::optional<AdsSettings> Parse(std::string_view text,
                                                          std::vector<std::string>& errors);
    // Reads `<contentDir>/settings.json`; logs each problem as an error and returns nullopt.
    [[nodiscard]] static std::optional<AdsSettings> Load(const std::filesystem::path& contentDir);
};

}  // namespace game
