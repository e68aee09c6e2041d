#include "engine/core/Application.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
Application* g_current = nullptr;

std::filesystem::path MakeTemporaryDirectory() {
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
    _lastTick = _clock->Now();
    if (options.persistentDataPath.empty()) {
        _persistentDataPath = MakeTemporaryDirectory();
        _ownsDataPath = true;
    } else {
        SetPersistentDataPath(std::move(options.persistentDataPath));
    }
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
    if (error) Log::Error("[Application] cannot create " + path.string() + ": " + error.message());
    if (_ownsDataPath) {
        std::filesystem::remove_all(_persistentDataPath, error);
        _ownsDataPath = false;
    }
    _persistentDataPath = std::move(path);
}

void Application::Step(float unscaledDelta) {
    const int fixedSteps = _time.BeginFrame(unscaledDelta);
    _input.BeginFrame();
    _keys.BeginFrame();
    for (int i = 0; i < fixedSteps; ++i) {
        _scene->RunPendingStarts();
        _scene->FixedUpdate();
    }
    _scene->Update();
    _routines.Update();
    _tweens.Update();
    _scene->CollectDestroyed();
}

void Application::Tick() {
    const double now = _clock->Now();
    const double delta = now - _lastTick;
    _lastTick = now;
    Step(static_cast<float>(delta));
}

void Application::SkipElapsed() {
    _lastTick = _clock->Now();
}

bool Application::Animating() const {
    return _tweens.Playing() || _routines.RunningCount() > 0 || _routines.DelayedCallCount() > 0 ||
           _input.Active();
}

void Application::NotifyFocus(bool hasFocus) {
    _scene->NotifyFocus(hasFocus);
}

void Application::NotifyPause(bool paused) {
    _scene->NotifyPause(paused);
}

}  // namespace engine
