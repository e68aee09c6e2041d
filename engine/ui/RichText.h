#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The rich-text markup of UI labels: <b>...</b> for bold (nesting counts) and
// <sprite name="..."> for an inline sprite. Anything else that looks like a
// tag, and a tag that is not well formed, is shown as written.
class RichText {
public:
    // A stretch of text in one style, or one inline sprite.
    struct Run {
        std::string text;  // UTF-8; empty for a sprite
        bool bold{false};
        std::string spriteName;  // non-empty for a sprite

        [[nodiscard]] bool IsSprite() const noexcept { return !spriteName.empty(); }
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Runs in reading order; neighbouring text of one style is one run.
    [[nodiscard]] static std::vector<Run> Parse(std::string_view markup);
};

}  // namespace engine
