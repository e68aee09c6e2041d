/*
 * Splits markup into styled text runs and sprite runs in a single left-to-right scan. Parse
 * alternates between plain text up to the next '<' and the tag that may start there, which
 * SpriteName checks when it is not a bold tag. The bold depth carries over from run to run, and
 * malformed markup falls back to visible text, so parsing has no failure result.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

// The sprite name of a tag's inside, as in `sprite name="coin"`, quotes
// single, double or none; nothing when it is not a sprite tag.
std::optional<std::string> SpriteName(std::string_view inside) {
    constexpr std::string_view kTag = "sprite";
    if (!inside.starts_with(kTag)) return std::nullopt;
    inside.remove_prefix(kTag.size());
    const std::size_t start = inside.find_first_not_of(' ');
    // At least one space must follow the word, so `spritename=coin` is refused here.
    if (start == 0 || start == std::string_view::npos) return std::nullopt;
    inside.remove_prefix(start);
    constexpr std::string_view kName = "name=";
    if (!inside.starts_with(kName)) return std::nullopt;
    inside.remove_prefix(kName.size());
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    // The length check stops a lone quote from counting as both its own opening and closing; it is
    // then refused below.
    if (inside.size() >= 2 && (inside.front() == '"' || inside.front() == '\'')) {
        if (inside.back() != inside.front()) return std::nullopt;
        inside = inside.substr(1, inside.size() - 2);
    }
    if (inside.empty() || inside.find_first_of("\"' ") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(inside);
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view markup) {
    std::vector<Run> runs;
    int boldDepth = 0;
    auto addText = [&](std::string_view text) {
        if (text.empty()) return;
        const bool bold = boldDepth > 0;
        // Joining onto the previous run keeps text whole when a rejected '<' or a redundant tag
        // cut it into pieces.
        if (!runs.empty() && !runs.back().IsSprite() && runs.back().bold == bold) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), bold, {}});
        }
    };

    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        if (open == std::string_view::npos) {
            addText(markup.substr(at));
            break;
        }
        addText(markup.substr(at, open - at));
        const std::size_t close = markup.find('>', open + 1);
        if (close == std::string_view::npos) {
            addText(markup.substr(open));
            break;
        }
        const std::string_view inside = markup.substr(open + 1, close - open - 1);
        if (inside == "b") {
            ++boldDepth;
        } else if (inside == "/b") {
            // A closing tag without an opening one is swallowed and the depth stays at zero, so a
            // later <b> still works.
            if (boldDepth > 0) --boldDepth;
        } else if (std::optional<std::string> name = SpriteName(inside)) {
            runs.push_back({{}, boldDepth > 0, std::move(*name)});
        } else {
            // Not ours: show the '<' and look for tags again right after it.
            addText(markup.substr(open, 1));
            // Resuming one character on finds a tag inside the rejected stretch: in `<<b>` the
            // first '<' is shown and the scan then meets `<b>`.
            at = open + 1;
            continue;
        }
        at = close + 1;
    }
    return runs;
}

}  // namespace engine
