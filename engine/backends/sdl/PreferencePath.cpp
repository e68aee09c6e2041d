#include "engine/backends/sdl/PreferencePath.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {

std::filesystem::path PreferencePath(std::string_view application) {
    const std::string name(application);
    // No organisation folder: the game's data sits directly under the user's data directory.
    char* path = SDL_GetPrefPath("", name.c_str());
    if (path == nullptr) {
        Log::Error("no preference path for " + name + ": " + SDL_GetError());
        return {};
    }
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

}  // namespace engine
