/*
 * Starts SDL's video and gamepad subsystems, opens a window with an OpenGL ES 3.0 context and
 * hands both over as one object. Create does everything that can fail, so an object it returns has
 * a window and a context, and the other methods use them unchecked. The destructor takes down the
 * same things in reverse.
 */
#include "engine/backends/sdl/GlWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/gl/BackBuffer.h"

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Create(const Options& options) {
    // NOTE: the video driver is chosen when the video subsystem starts, so the
    // hint must be set before SDL_InitSubSystem.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts the starts of each subsystem, so this one is matched by a quit in the destructor.
    // A failure here returns before the object exists, with nothing to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[SDL] cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Gamepads are optional: without them the game is played by touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("[SDL] no gamepads: ") + SDL_GetError());
    }
    // These must be set before SDL_CreateWindow and SDL_GL_CreateContext, which read them; set
    // later, they would not change this window or context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    // Without this flag SDL gives a drawable of the window's own size on a high-DPI screen, so an
    // offscreen image keeps the requested width and height.
    if (!options.offscreen) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    // From here on the object owns what is made: an early return below destroys it, and its
    // destructor frees whichever handles are not null and quits the subsystems.
    std::unique_ptr<GlWindow> result(new GlWindow());
    result->_offscreen = options.offscreen;
    result->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (result->_window == nullptr) {
        Log::Error(std::string("[SDL] cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    result->_context = SDL_GL_CreateContext(result->_window);
    if (result->_context == nullptr) {
        Log::Error(std::string("[SDL] cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(result->_window, result->_context);
    // The swap interval belongs to the current context, so this can only follow its creation.
    result->SetVsync(options.vsync);
    Log::Info(std::string("[SDL] ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
}

GlWindow::~GlWindow() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int GlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {width, height};
}

void GlWindow::Show() {
    SDL_ShowWindow(_window);
}

void GlWindow::SetVsync(bool on) {
    if (!_offscreen) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void GlWindow::Finish() const {
    glFinish();
}

Image GlWindow::ReadPixels() const {
    // Call before SwapBuffers: after a swap the back buffer's contents are undefined.
    return ReadBackBuffer(DrawableSize());
}

}  // namespace engine
