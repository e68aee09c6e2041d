// One window's first frame in a process of its own, as a player starting the
// game waits for it: libraries loaded, window and context made, first frame
// drawn. "bare" is the least a GL ES 3 program on SDL2 does: it clears its
// window, draws a triangle and reads a pixel back; "clear" only clears it;
// "room" draws the benchmark room; "game" starts as `nook play` does: content
// and scene on a thread of their own while the game loop opens its window,
// then the loop's own first frame of the game's opening screen on a fresh
// install.
//
//   nook_first_frame_probe bare|clear|room|game [SPAWNED_NS [FRAMES]]
//
// SPAWNED_NS is the parent's steady clock when it started this process, so the
// wait counts from the process's start (the program loading, too); without it
// the clock starts as main does. With FRAMES, bare, clear and game go on to
// draw that many frames (the game playing itself through its flow), for the
// peak memory. "levels" starts as "game" does and plays the first three levels through the
// flow, timing every frame after the first.
// Prints on one line, in milliseconds from the start: the first frame, main's
// start, the window and renderer ready, the scene ready (the game's; the room's
// is built after the window), then the peak resident memory in kilobytes; for "levels", then
// the slowest frame in milliseconds and the frames over 25 and over 33 ms. "passes" plays the
// whole level list through the flow twice, and for each pass prints its peak and its last
// resident memory in kilobytes, its slowest frame and its frames over 25 ms.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../render/BenchRoom.h"
#include "../render/BenchTime.h"
#include "engine/backends/sdl/GameLoop.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/Content/ContentLoader.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MainScene.h"

namespace {

using engine::BenchClock;

// The game's own window, as `nook play` opens it.
constexpr engine::Vector2Int kScreen{540, 960};

constexpr int kPlayedLevels = 3;
constexpr int kPasses = 2;
constexpr double kFrameBudgetMs = 25.0;

// One pass of the level list.
struct Pass {
    long peakKilobytes{0}, endKilobytes{0};
    double slowest{0};
    long over25{0};
};

// The moments of one start; a moment left unset is the first frame's.
struct Moments {
    BenchClock::time_point window, scene, firstFrame;
    // After the first, each frame's time from the start of its step to the next one's.
    std::vector<double> frameMilliseconds;
    std::vector<Pass> passes;
    bool passFailed{false};
};

// A figure of this program's own memory: "VmHWM:", the high-water mark, or "VmRSS:", what is
// resident now; -1 when unknown. Not getrusage's peak: that one survives exec, so a child
// spawned by a large benchmark process would report its parent's size.
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return -1;
}

long PeakResidentKilobytes() {
    return StatusKilobytes("VmHWM:");
}

// Starts the high-water mark again from what is resident now (Linux 4.0 on); false if not.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    return clear.good();
}

// Closes the pass whose frames start at `firstFrame`, once its last level is won; the next
// pass's peak is its own.
void EndPass(Moments& moments, std::size_t firstFrame, bool another) {
    const std::vector<double>& times = moments.frameMilliseconds;
    Pass pass;
    pass.peakKilobytes = PeakResidentKilobytes();
    pass.endKilobytes = StatusKilobytes("VmRSS:");
    for (std::size_t i = firstFrame; i < times.size(); ++i) {
        pass.slowest = std::max(pass.slowest, times[i]);
        if (times[i] > kFrameBudgetMs) ++pass.over25;
    }
    moments.passes.push_back(pass);
    if (another && !ResetPeakResident()) moments.passFailed = true;
}

// `nook play`'s start, its loop included; false when something failed (said on stderr).
// With `levels`, the game plays that many levels through its flow and every frame is timed;
// `passes` instead plays the level list that many times, closing each pass as it ends.
bool StartGame(engine::Application& app, int frames, int levels, int passes, Moments& moments) {
    game::ContentLoader::Result content;
    std::vector<std::string> errors;
    std::future<std::unique_ptr<game::MainScene>> building = std::async(std::launch::async, [&] {
        content = game::ContentLoader::Load(NOOK_CONTENT_DIR);
        std::unique_ptr<game::MainScene> built;
        if (content.errors.empty()) {
            game::MainScene::Options options;
            options.contentDir = NOOK_CONTENT_DIR;
            options.fontDir = NOOK_FONT_DIR;
            options.audioOnFirstTap = true;  // as `nook play`: after the first frame
            built = game::MainScene::Build(app, content.database, options, errors);
        } else {
            errors = content.errors;
        }
        moments.scene = BenchClock::now();
        return built;
    });
    engine::GameLoop::Options loop;
    loop.headless = true;
    loop.frames = frames;
    loop.windowSize = kScreen;
    std::unique_ptr<game::MainScene> scene;
    std::optional<BenchClock::time_point> stepped;
    const game::FlowAutoplay* autoplayer = nullptr;
    int passLength = 0;
    std::size_t passStart = 0;
    if (levels > 0 || passes > 0) {
        loop.step = [&](engine::Application& played) {
            const BenchClock::time_point now = BenchClock::now();
            // The first frame is timed on its own.
            if (stepped && moments.firstFrame != BenchClock::time_point{} &&
                *stepped > moments.firstFrame)
                moments.frameMilliseconds.push_back(engine::Milliseconds(now - *stepped));
            stepped = now;
            played.Step(1.0f / 60.0f);
            const int ended = static_cast<int>(moments.passes.size());
            if (passLength > 0 && autoplayer != nullptr && ended < passes &&
                autoplayer->LevelsWon() == (ended + 1) * passLength) {
                EndPass(moments, passStart, ended + 1 < passes);
                passStart = moments.frameMilliseconds.size();
            }
            return true;
        };
    }
    loop.afterFirstFrame = [&] {
        glFinish();
        moments.firstFrame = BenchClock::now();
        scene->StartAudio();
    };
    const std::unique_ptr<engine::GameLoop> window = engine::GameLoop::Open(loop);
    moments.window = BenchClock::now();
    scene = building.get();
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!scene || !window) return false;
    if (passes > 0) {
        passLength = static_cast<int>(content.database.levelList->Levels().size());
        levels = passes * passLength;
    }
    if (frames > 1 || levels > 0) {
        autoplayer = &app.GetScene()
                          .CreateGameObject("FlowAutoplay")
                          .AddComponent<game::FlowAutoplay>(
                              scene->Objects(),
                              game::FlowAutoplay::Options{levels > 0 ? levels : 1000, {}, false});
    }
    if (window->Run(app) != 0) return false;
    if (passes > 0 && (moments.passFailed || static_cast<int>(moments.passes.size()) != passes)) {
        std::fprintf(stderr, "%s\n",
                     moments.passFailed ? "cannot reset the peak memory (/proc/self/clear_refs)"
                                        : "the autoplayer stopped before the passes ended");
        return false;
    }
    return true;
}

// A program that draws one fixed triangle from no vertex data.
std::optional<engine::GlProgram> TriangleProgram() {
    return engine::GlProgram::Compile("Triangle", R"(#version 300 es
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(corner * 1.2 - 0.6, 0.0, 1.0);
}
)",
                                      R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.3, 0.5, 0.8, 1.0); }
)",
                                      "");
}

// A bare window (with a triangle, or only cleared), or the benchmark room built once the window
// is there.
bool StartPlain(engine::Application& app, std::string_view what, int frames, Moments& moments) {
    const auto context = engine::GlWindow::Create(
        {.width = kScreen.x, .height = kScreen.y, .title = "bench", .offscreen = true});
    if (!context) {
        std::fprintf(stderr, "no offscreen GL ES 3 context\n");
        return false;
    }
    if (what != "room") {
        std::optional<engine::GlProgram> triangle;
        GLuint vertexArray = 0;
        if (what == "bare") {
            triangle = TriangleProgram();
            if (!triangle) return false;  // the compiler's log is out
            glGenVertexArrays(1, &vertexArray);
            glBindVertexArray(vertexArray);
            triangle->Use();
        }
        moments.window = BenchClock::now();
        for (int frame = 0; frame < frames; ++frame) {
            glClearColor(0.9f, 0.85f, 0.8f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (triangle) glDrawArrays(GL_TRIANGLES, 0, 3);
            if (triangle && frame == 0) {
                // Inside the triangle: the clear's red is 230, the triangle's 77.
                GLubyte pixel[4]{};
                glReadPixels(kScreen.x * 35 / 100, kScreen.y * 35 / 100, 1, 1, GL_RGBA,
                             GL_UNSIGNED_BYTE, pixel);
                if (pixel[0] > 128) {
                    std::fprintf(stderr, "the triangle was not drawn\n");
                    return false;
                }
            }
            context->SwapBuffers();  // shown, as the game's loop shows its frames
            context->Finish();
            if (frame == 0) moments.firstFrame = BenchClock::now();
        }
        if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
        moments.scene = moments.firstFrame;
        return true;
    }
    const auto renderer = engine::SceneRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "the interface's shader does not build\n");
        return false;
    }
    moments.window = BenchClock::now();
    const engine::BenchRoom built(app);
    moments.scene = BenchClock::now();
    renderer->Render(app.GetScene(), built.UiLists());
    context->Finish();
    moments.firstFrame = BenchClock::now();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const BenchClock::time_point mainStart = BenchClock::now();
    const std::string_view what = argc >= 2 ? argv[1] : "";
    if ((what != "bare" && what != "clear" && what != "room" && what != "game" &&
         what != "levels" && what != "passes") ||
        argc > 4) {
        std::fprintf(stderr, "usage: %s bare|clear|room|game|levels|passes [SPAWNED_NS [FRAMES]]\n",
                     argv[0]);
        return 2;
    }
    BenchClock::time_point start = mainStart;
    if (argc >= 3) start = BenchClock::time_point(std::chrono::nanoseconds(std::atoll(argv[2])));
    const int frames = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;

    engine::Application app;  // a fresh data directory: the game opens as on a new install
    app.SetScreenSize(kScreen);
    Moments moments;
    const bool started = what == "game"     ? StartGame(app, frames, 0, 0, moments)
                         : what == "levels" ? StartGame(app, 0, kPlayedLevels, 0, moments)
                         : what == "passes" ? StartGame(app, 0, 0, kPasses, moments)
                                            : StartPlain(app, what, frames, moments);
    if (!started) return 1;
    const auto since = [&](BenchClock::time_point moment) {
        return engine::Milliseconds(moment - start);
    };
    std::printf("%.3f %.3f %.3f %.3f %ld", since(moments.firstFrame), since(mainStart),
                since(moments.window), since(moments.scene), PeakResidentKilobytes());
    if (what == "levels") {
        const std::vector<double>& times = moments.frameMilliseconds;
        const auto over = [&](double limit) {
            return std::count_if(times.begin(), times.end(), [&](double t) { return t > limit; });
        };
        std::printf(" %.3f %ld %ld",
                    times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                    static_cast<long>(over(kFrameBudgetMs)), static_cast<long>(over(33.0)));
    }
    for (const Pass& pass : moments.passes) {
        std::printf(" %ld %ld %.3f %ld", pass.peakKilobytes, pass.endKilobytes, pass.slowest,
                    pass.over25);
    }
    std::printf("\n");
    return 0;
}
