/*
 * Shows SDL's own error box, with no parent window, and turns its zero-for-success into true.
 */
#include "engine/backends/sdl/MessageWindow.h"

#include <SDL.h>

namespace engine {

bool ShowMessageWindow(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace engine
