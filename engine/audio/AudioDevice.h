#pragma once

namespace engine {

// The sound output: the default OpenAL device with a current context, or
// nothing at all. When there is no device (a machine without a sound card), or
// silence is asked for (Options::silent, or the environment variable
// NOOK_AUDIO=off), the game runs silent: players accept every call and play
// nothing. Opening logs exactly one info line saying which it is.
//
// At most one AudioDevice may exist at a time (its context is the process's
// current one), and it must outlive every SoundEffectPlayer made with it.
class AudioDevice {
public:
    struct Options {
        bool silent{false};
    };

    AudioDevice();
    explicit AudioDevice(Options options);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A device and context are open and sound can be heard.
    [[nodiscard]] bool Active() const noexcept { return _context != nullptr; }

private:
    void Open();

    // ALCdevice* and ALCcontext*, kept opaque so that no engine header includes OpenAL.
    void* _device{nullptr};
    void* _context{nullptr};
};

}  // namespace engine
