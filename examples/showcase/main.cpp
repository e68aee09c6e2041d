/*
 * Turns command-line options into game loop settings, builds the demo scene in a fresh application
 * and hands both to the loop, whose result becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include "engine/backends/sdl/GameLoop.h"
#include "engine/core/Application.h"
#include "examples/showcase/ShowcaseScene.h"

int main(int argc, char** argv) {
    CLI::App cli{"Engine showcase: a room corner, furniture, grid faces, particles and UI."};
    engine::GameLoop::Options loop;
    loop.title = "Nook showcase";
    cli.add_flag("--headless", loop.headless, "Render offscreen, with no window");
    cli.add_option("--frames", loop.frames, "Stop after this many frames (0: until closed)");
    cli.add_option("--screenshot", loop.screenshot, "Write the last frame to this PNG file");
    CLI11_PARSE(cli, argc, argv);
    if (!loop.headless && !engine::GameLoop::HasDisplay()) loop.headless = true;
    // Comes after the display check, so a run switched to headless there is limited too.
    if (loop.headless && loop.frames <= 0) loop.frames = 1;

    engine::Application app;
    showcase::BuildShowcaseScene(app, NOOK_FONT_DIR);
    return engine::GameLoop::Run(app, loop);
}
