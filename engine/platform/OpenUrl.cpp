#include "engine/platform/OpenUrl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

#include "engine/base/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include "engine/platform/SpawnDetached.h"
#endif

namespace engine {
namespace {

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7f;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// Only web pages go out: anything else (file:, javascript:, an option such as
// "--help") could make the desktop do more than open a page.
bool IsWebUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), IsControl)) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoringCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

}  // namespace

bool OpenUrl(std::string_view url, std::string_view program) {
    if (!IsWebUrl(url)) {
        // Log lines stay on one line even for an address with a newline in it.
        std::string printable(url);
        std::replace_if(printable.begin(), printable.end(), IsControl, '?');
        Log::Error("[OpenUrl] not an http or https address: " + printable);
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // The page is the desktop here: a new tab, cut off from ours. Not "noopener": with it the
    // browser hands back no window even when the tab opens, so a blocked pop-up would pass too.
    (void)program;
    const std::string address(url);
    // clang-format off
    return EM_ASM_INT({
        const opened = window.open(UTF8ToString($0), '_blank');
        if (!opened) return 0;
        opened.opener = null;
        return 1;
    }, address.c_str()) != 0;
    // clang-format on
#else
    const std::array<std::string, 2> argv{std::string(program), std::string(url)};
    return SpawnDetached(argv).has_value();
#endif
}

}  // namespace engine
