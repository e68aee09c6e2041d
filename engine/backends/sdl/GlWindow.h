#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

// An SDL2 window with an OpenGL ES 3.0 context, visible or on SDL's offscreen
// video driver (a real GLES context through EGL, no display). The context is
// current on the creating thread for the object's whole life.
class GlWindow {
public:
    struct Options {
        int width{540};
        int height{960};
        std::string title{"Nook"};
        bool offscreen{false};
        bool resizable{true};
        bool vsync{true};
        // Opened out of sight, until Show: nothing flashes up for a start that then fails.
        bool hidden{false};
    };

    // The window, or nullptr with a logged error when SDL or GL cannot start.
    [[nodiscard]] static std::unique_ptr<GlWindow> Create(const Options& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
    [[nodiscard]] Vector2Int DrawableSize() const;
    void Show();
    // Whether a swap waits for the display; offscreen windows never wait.
    void SetVsync(bool on);
    void SwapBuffers();
    // Blocks until the GPU has carried out every command so far; for timing frames.
    void Finish() const;
    // What has been drawn into the back buffer so far, rows top to bottom.
    [[nodiscard]] Image ReadPixels() const;
    [[nodiscard]] bool Offscreen() const noexcept { return _offscreen; }
    [[nodiscard]] SDL_Window* Window() const noexcept { return _window; }

private:
    GlWindow() = default;

    SDL_Window* _window{nullptr};
    void* _context{nullptr};
    bool _offscreen{false};
};

}  // namespace engine
