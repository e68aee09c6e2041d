#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool SilenceRequested() {
    const char* value = std::getenv("NOOK_AUDIO");
    return value != nullptr && (std::string_view(value) == "off" || std::string_view(value) == "0");
}

#if !defined(__EMSCRIPTEN__)
// NOTE: on a machine without a sound card, probing for a device makes OpenAL
// print its own errors, and ALSA below it a page more, straight to stderr. A
// missing device is normal for us (servers, CI), so both are hushed while we
// probe: OpenAL reads its log level once, when it first initialises, and
// ALSA's error printer is swapped for a quiet one and put back afterwards.
class QuietProbe {
public:
    QuietProbe() {
        if (std::getenv("ALSOFT_LOGLEVEL") == nullptr) {
            setenv("ALSOFT_LOGLEVEL", "0", 0);
            _setLogLevel = true;
        }
        // ALSA is only reachable when OpenAL was linked against it; otherwise it
        // cannot print either.
        _setAlsaHandler =
            reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
        if (_setAlsaHandler != nullptr) _setAlsaHandler(&IgnoreAlsaError);
    }
    ~QuietProbe() {
        if (_setAlsaHandler != nullptr) _setAlsaHandler(nullptr);  // ALSA's default printer
        if (_setLogLevel) unsetenv("ALSOFT_LOGLEVEL");
    }
    QuietProbe(const QuietProbe&) = delete;
    QuietProbe& operator=(const QuietProbe&) = delete;

private:
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(AlsaErrorHandler);

    static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

    SetHandler _setAlsaHandler{nullptr};
    bool _setLogLevel{false};
};
#endif

}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) {
    if (options.silent) {
        Log::Info("[Audio] silent by request");
        return;
    }
    if (SilenceRequested()) {
        Log::Info("[Audio] silent (NOOK_AUDIO=off)");
        return;
    }
    Open();
}

void AudioDevice::Open() {
    ALCdevice* device = nullptr;
    {
#if !defined(__EMSCRIPTEN__)
        // A browser always has its audio context; there is nothing to hush.
        const QuietProbe quiet;
#endif
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) {
        Log::Info("[Audio] no output device; running silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Error("[Audio] cannot start a sound context; running silent");
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    _device = device;
    _context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info(std::string("[Audio] playing on ") + (name != nullptr ? name : "the default device"));
}

AudioDevice::~AudioDevice() {
    if (_context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device != nullptr) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

}  // namespace engine
