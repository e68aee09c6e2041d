/*
 * Runs a game one frame at a time and keeps it reachable as the current application. Tick measures
 * the clock and calls Step, which advances the time first and then lets input, scene, routines and
 * tweens work from it. While a recorder is attached, frame lengths and events from the platform
 * are passed to it before they take effect, and outside values as soon as they are known. A read
 * source, when set, takes the place of those outside values.
 */
#include "engine/core/Application.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReplayRecorder.h"

namespace engine {
namespace {
Application* g_current = nullptr;

std::filesystem::path MakeTemporaryDirectory() {
    // mkdtemp writes the final name over the X's in place, so it needs a writable string, which
    // then holds the path to return.
    std::string pattern = (std::filesystem::temp_directory_path() / "nook-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Log::Error("[Application] cannot create a temporary data directory");
        return std::filesystem::temp_directory_path();
    }
    return pattern;
}
}  // namespace

Application::Application() : Application(Options{}) {}

Application::Application(Options options)
    : _clock(options.clock ? std::move(options.clock) : std::make_unique<SteadyClock>()),
      _random(options.randomSeed),
      _previous(g_current) {
    // The first Tick thus measures from construction, not from the clock's zero.
    _lastTick = _clock->Now();
    if (options.persistentDataPath.empty()) {
        _persistentDataPath = MakeTemporaryDirectory();
        _ownsDataPath = true;
    } else {
        SetPersistentDataPath(std::move(options.persistentDataPath));
    }
    // Set before the scene is built, so that code running during its construction already finds
    // this application through Current().
    g_current = this;
    _scene = std::make_unique<Scene>(*this);
}

Application::~Application() {
    // The scene goes first: OnDisable/OnDestroy may still use time, events or statics, and the
    // scene itself, so it is emptied while GetScene() still reaches it.
    if (_scene) {
        for (GameObject* root : _scene->RootObjects()) _scene->Destroy(*root);
        _scene->CollectDestroyed();
    }
    _scene.reset();
    _tweens.KillAll();
    _statics.clear();
    if (_ownsDataPath) {
        std::error_code ignored;
        std::filesystem::remove_all(_persistentDataPath, ignored);
    }
    if (g_current == this) g_current = _previous;
}

Application& Application::Current() {
    // No soft way out: every caller goes on to use the application.
    if (!NOOK_ASSERT(g_current != nullptr, "no Application is running")) std::abort();
    return *g_current;
}

Application* Application::TryCurrent() noexcept {
    return g_current;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A failure is only logged; the path is stored all the same.
    if (error) Log::Error("[Application] cannot create " + path.string() + ": " + error.message());
    if (_ownsDataPath) {
        std::filesystem::remove_all(_persistentDataPath, error);
        // The new directory belongs to the caller, so the destructor must not remove it.
        _ownsDataPath = false;
    }
    _persistentDataPath = std::move(path);
}

void Application::Step(float unscaledDelta) {
    // The recorder gets the length as passed in, before time scale plays any part.
    if (_recorder != nullptr) _recorder->Step(unscaledDelta);
    // Comes before the routines and tweens run, since both hold a reference to _time.
    const int fixedSteps = _time.BeginFrame(unscaledDelta);
    _input.BeginFrame();
    _keys.BeginFrame();
    for (int i = 0; i < fixedSteps; ++i) {
        // Repeated for each step, so a component added during one fixed step is started before the
        // next.
        _scene->RunPendingStarts();
        _scene->FixedUpdate();
    }
    _scene->Update();
    _routines.Update();
    _tweens.Update();
    // Last, so that an object destroyed in Update, a routine or a tween callback stays in memory
    // until all of them have run.
    _scene->CollectDestroyed();
}

void Application::Tick() {
    const double now = _clock->Now();
    // Rounds to the nearest microsecond: 16666.7 becomes 16667, which leaves _lastTick 0.3 ahead
    // of the clock and the next frame that much shorter.
    const double micros = std::round((now - _lastTick) * 1e6);
    // The part of a microsecond left over counts toward the next frame.
    _lastTick += micros / 1e6;
    Step(static_cast<float>(micros / 1e6));
}

void Application::SkipElapsed() {
    _lastTick = _clock->Now();
}

bool Application::Animating() const {
    return _tweens.Playing() || _routines.RunningCount() > 0 || _routines.DelayedCallCount() > 0 ||
           _input.Active();
}

void Application::SetScreenSize(Vector2Int size) {
    // Only a real change is recorded, so a backend may set the same size every frame without
    // filling the recording.
    if (_recorder != nullptr && size != _screenSize) {
        ReplayRecord record;
        record.kind = ReplayRecord::Kind::ScreenSize;
        record.size = size;
        _recorder->Record(record);
    }
    _screenSize = size;
}

void Application::SetRecorder(ReplayRecorder* recorder) {
    _recorder = recorder;
    if (recorder == nullptr) {
        // The observers hold the raw recorder pointer, so they must be replaced before the
        // recorder goes away.
        _input.SetObserver({});
        _keys.SetObserver({});
        return;
    }
    _keys.SetObserver([recorder](KeyPress press) {
        ReplayRecord record;
        record.kind = ReplayRecord::Kind::Key;
        record.key = press.key;
        record.flag = press.shift;
        recorder->Record(record);
    });
    _input.SetObserver(
        [recorder](TouchDetector::EventKind kind, Vector2 position, PointerKind pointer) {
            ReplayRecord record;
            record.kind = ReplayRecord::Kind::Pointer;
            record.pointerEvent = kind;
            record.position = position;
            // The pointer kind is kept only for Down; other events record a fixed Finger.
            record.pointer = kind == TouchDetector::EventKind::Down ? pointer : PointerKind::Finger;
            recorder->Record(record);
        });
}

std::int64_t Application::ReadExternal(ExternalRead read,
                                       const std::function<std::int64_t()>& ask) {
    // A read source bypasses both the question and the recorder. It receives `ask`, so it can
    // still put the question itself.
    if (_readSource) return _readSource(read, ask);
    const std::int64_t value = ask();
    if (_recorder != nullptr) {
        ReplayRecord record;
        record.kind = ReplayRecord::Kind::Read;
        record.read = read;
        record.value = value;
        _recorder->Record(record);
    }
    return value;
}

void Application::NotifyFocus(bool hasFocus) {
    if (_recorder != nullptr) {
        ReplayRecord record;
        record.kind = ReplayRecord::Kind::Focus;
        record.flag = hasFocus;
        _recorder->Record(record);
    }
    // Set before the scene is told, so that handlers calling HasFocus() see the new state.
    _hasFocus = hasFocus;
    _scene->NotifyFocus(hasFocus);
}

void Application::NotifyPause(bool paused) {
    // Recorded before the scene reacts, so the event precedes whatever its handlers cause to be
    // recorded.
    if (_recorder != nullptr) {
        ReplayRecord record;
        record.kind = ReplayRecord::Kind::Pause;
        record.flag = paused;
        _recorder->Record(record);
    }
    _scene->NotifyPause(paused);
}

}  // namespace engine
