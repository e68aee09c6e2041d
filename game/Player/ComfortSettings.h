#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace game {

// The player's comfort choices. They live in "comfort.json" in the data folder, beside the save,
// so the save's own format stays as it is.
struct ComfortSettings {
    static constexpr const char* kFileName = "comfort.json";
    static constexpr float kLargerTextScale = 1.25f;
    // How much longer an item must linger in the other wall's zone with the long delay.
    static constexpr float kLongTurnFactor = 2.0f;

    enum class TurnDelay { Normal, Long, ButtonOnly };

    // No camera sway; short fades instead of flights and squashes.
    bool reduceMotion{false};
    bool largerText{false};
    TurnDelay turnDelay{TurnDelay::Normal};

    bool operator==(const ComfortSettings&) const = default;

    // The choices in force; Load and the settings panel change them.
    static ComfortSettings& Current();

    // What lingering for `seconds` by default takes now; infinite when only the button turns.
    [[nodiscard]] float TurnSeconds(float seconds) const noexcept;
    // How long a flight, squash or growth of `seconds` takes now: none with reduced motion, so
    // it ends at once in the next frame and whatever waits for its end still follows.
    [[nodiscard]] float MotionSeconds(float seconds) const noexcept {
        return reduceMotion ? 0.0f : seconds;
    }
    // 1, or the larger text's scale.
    [[nodiscard]] float TextScale() const noexcept { return largerText ? kLargerTextScale : 1.0f; }

    // Reads `folder`/comfort.json. A missing file gives the defaults quietly; one that cannot be
    // read or understood gives the defaults and says why in `error`. Unknown values of a field
    // leave that field at its default.
    [[nodiscard]] static ComfortSettings Load(const std::filesystem::path& folder,
                                              std::string& error);
    // Replaces `folder`/comfort.json whole (a crash leaves the old or the new file).
    [[nodiscard]] std::error_code Save(const std::filesystem::path& folder) const;
};

}  // namespace game
