#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/base/Time.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/ReplayFile.h"
#include "engine/core/Scene.h"
#include "engine/events/EventBus.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchDetector.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class ReplayRecorder;

// Owns one running game: its scene, time, routines, tweens, event bus and the
// platform settings the game reads. One Application is current at a time (the
// last constructed); game code that the design treats as global reaches it
// through Current().
//
// Frame order of Step(dt):
//   0. the touch detector takes this frame's pointer events, the key input its presses;
//   1. FixedUpdate as many times as 0.02 s fits into the scaled time owed;
//   2. Start for components that have not started, then Update for all;
//   3. routines resume and delayed calls fire;
//   4. tweens advance and their callbacks run;
//   5. objects destroyed during the frame are freed.
// Backends feed pointer events to Input() at any time and render after Step.
class Application {
public:
    struct Options {
        // Empty: a fresh temporary directory, removed with the application.
        std::filesystem::path persistentDataPath;
        std::uint32_t randomSeed{1};
        // Null: a steady (real) clock.
        std::unique_ptr<Clock> clock;
    };

    Application();
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application; asserts (and, in release, aborts) when there is none.
    [[nodiscard]] static Application& Current();
    [[nodiscard]] static Application* TryCurrent() noexcept;

    [[nodiscard]] Scene& GetScene() noexcept { return *_scene; }
    [[nodiscard]] Time& GetTime() noexcept { return _time; }
    [[nodiscard]] const Time& GetTime() const noexcept { return _time; }
    [[nodiscard]] EventBus& Events() noexcept { return _events; }
    [[nodiscard]] RoutineRunner& Routines() noexcept { return _routines; }
    [[nodiscard]] TweenManager& Tweens() noexcept { return _tweens; }
    [[nodiscard]] Random& GetRandom() noexcept { return _random; }
    [[nodiscard]] TouchDetector& Input() noexcept { return _input; }
    [[nodiscard]] KeyInput& Keys() noexcept { return _keys; }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    // Runs one frame as long as the clock says has passed since the last Tick, in whole
    // microseconds, so that a recording keeps it exactly and in few bytes.
    void Tick();
    // The next Tick counts from now: time the backend spent running no frames (an idle,
    // hidden window) is not played back in one long frame.
    void SkipElapsed();
    // Whether the coming frames would change even without input: a tween plays, a routine runs
    // or a delayed call waits, or a touch is in progress. Components that animate from Update
    // alone are not seen.
    [[nodiscard]] bool Animating() const;

    [[nodiscard]] const std::filesystem::path& PersistentDataPath() const noexcept {
        return _persistentDataPath;
    }
    // Creates the directory if needed.
    void SetPersistentDataPath(std::filesystem::path path);

    // Pixels of the screen the game draws to; backends keep it current.
    [[nodiscard]] Vector2Int ScreenSize() const noexcept { return _screenSize; }
    void SetScreenSize(Vector2Int size);
    // Screen pixels per point, the unit a finger's reach is measured in (a browser's device
    // pixel ratio); 1 for a desktop window.
    [[nodiscard]] float PixelRatio() const noexcept { return _pixelRatio; }
    void SetPixelRatio(float ratio) noexcept { _pixelRatio = ratio > 0.0f ? ratio : 1.0f; }
    // The screen's edges that a notch, rounded corners or the system's bars may cover, in
    // pixels; the interface stays inside them.
    struct Insets {
        float left{0.0f};
        float top{0.0f};
        float right{0.0f};
        float bottom{0.0f};
    };
    [[nodiscard]] Insets SafeInsets() const noexcept { return _safeInsets; }
    void SetSafeInsets(Insets insets) noexcept { _safeInsets = insets; }

    // Frames per second the backend aims for; -1 means the platform default.
    [[nodiscard]] int TargetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) noexcept { _targetFrameRate = framesPerSecond; }

    // The player asked for less motion: views fade without growing or shrinking, and the camera
    // cuts from one shot to the next instead of flying. Applies to what starts afterwards.
    [[nodiscard]] bool ReducedMotion() const noexcept { return _reducedMotion; }
    void SetReducedMotion(bool reduced) noexcept { _reducedMotion = reduced; }

    // Forwarded to every active component's OnApplicationFocus / OnApplicationPause.
    void NotifyFocus(bool hasFocus);
    // As last told: a window starts with the focus.
    [[nodiscard]] bool HasFocus() const noexcept { return _hasFocus; }
    void NotifyPause(bool paused);

    void Quit() noexcept { _quitRequested = true; }

    // Takes every step, input, focus, pause and screen size change, and every outside read, from
    // now on; null stops. The recorder must outlive its attachment.
    void SetRecorder(ReplayRecorder* recorder);
    // A value from outside the game (the wall clock, the network): `ask` gives it, unless a
    // replay answers it as it was recorded.
    [[nodiscard]] std::int64_t ReadExternal(ExternalRead read,
                                            const std::function<std::int64_t()>& ask);
    using ReadSource =
        std::function<std::int64_t(ExternalRead, const std::function<std::int64_t()>&)>;
    // Set by a replay, which answers every outside read; empty: they are asked.
    void SetReadSource(ReadSource source) { _readSource = std::move(source); }
    [[nodiscard]] bool QuitRequested() const noexcept { return _quitRequested; }

    // Per-application storage for state the game keeps "static" (singleton
    // slots, the player record), so that each application - each test - starts
    // clean. Created on first use, destroyed after the scene.
    template <class T>
    [[nodiscard]] T& Statics() {
        auto& slot = _statics[StaticsKey<T>()];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    // One address per type. NOTE: not typeid: under clang, types of the same name in two files'
    // anonymous namespaces (each file's own "Slot") have equal type_info, and would share a slot.
    template <class T>
    static const void* StaticsKey() noexcept {
        static const char key{};
        return &key;
    }

    std::unordered_map<const void*, std::shared_ptr<void>> _statics;
    std::unique_ptr<Clock> _clock;
    double _lastTick{0.0};
    Time _time;
    Random _random;
    EventBus _events;
    TouchDetector _input;
    KeyInput _keys;
    RoutineRunner _routines{_time};
    TweenManager _tweens{_time};
    std::unique_ptr<Scene> _scene;
    std::filesystem::path _persistentDataPath;
    bool _ownsDataPath{false};
    Vector2Int _screenSize{540, 960};
    float _pixelRatio{1.0f};
    Insets _safeInsets;
    int _targetFrameRate{-1};
    bool _reducedMotion{false};
    bool _hasFocus{true};
    bool _quitRequested{false};
    ReplayRecorder* _recorder{nullptr};
    ReadSource _readSource;
    Application* _previous{nullptr};
};

}  // namespace engine
