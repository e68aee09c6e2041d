/*
 * Hands text to SDL as a null-terminated copy, which a string_view does not promise; failure is
 * logged and returned.
 */
#include "engine/backends/sdl/DesktopClipboard.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

bool DesktopClipboard::Copy(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(std::string("[Clipboard] the text was not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
