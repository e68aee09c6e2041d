#include "engine/audio/SoundEffectPlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/base/Log.h"

namespace engine {

SoundEffectPlayer::SoundEffectPlayer(const AudioDevice& device, const SoundBank& bank) {
    const bool active = device.Active();
    for (const auto& [name, clip] : bank.All()) {
        ALuint buffer = 0;
        if (active) {
            alGenBuffers(1, &buffer);
            // OpenAL copies the samples here, so the player does not need the bank once it is
            // built.
            alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                         static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])),
                         clip.sampleRate);
        }
        // Stored even without a device, so that Play can still tell a known name from an unknown
        // one.
        _buffers.emplace(name, buffer);
    }
    if (!active) return;
    _voices.resize(kVoices);
    alGenSources(kVoices, _voices.data());
    if (alGetError() != AL_NO_ERROR) Log::Error("[Audio] cannot prepare the sound voices");
}

SoundEffectPlayer::~SoundEffectPlayer() {
    if (_voices.empty()) return;
    // Sources first: a buffer still attached to a source cannot be deleted.
    StopVoices();
    alDeleteSources(static_cast<ALsizei>(_voices.size()), _voices.data());
    for (const auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

void SoundEffectPlayer::Play(std::string_view name, float volume) {
    // NaN counts as silence rather than reaching the mixer.
    const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    const auto found = _buffers.find(name);
    const bool known = found != _buffers.end();
    // The insertion succeeds for a new name only, so one call both tests and remembers it.
    if (!known && _warnedNames.emplace(name).second) {
        Log::Warning("[Audio] no sound named \"" + std::string(name) + "\"");
    }
    // Recorded before the early return, so unknown and muted requests show up in the history too.
    _history.push_back({std::string(name), level, known && !_muted});
    if (_history.size() > kHistorySize) _history.pop_front();
    if (!known || _muted || _voices.empty()) return;

    // Voices are used in turn, so the one taken is always the one started longest ago.
    const ALuint voice = _voices[_nextVoice];
    _nextVoice = (_nextVoice + 1) % _voices.size();
    // OpenAL refuses to change the buffer of a source that is still playing, so the stop has to
    // come first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcef(voice, AL_GAIN, level);
    alSourcePlay(voice);
}

void SoundEffectPlayer::MuteAll() {
    _muted = true;
    StopVoices();
}

void SoundEffectPlayer::StopVoices() {
    // One by one: the browser's OpenAL takes alSourceStopv's names for sources and throws.
    for (const ALuint voice : _voices) alSourceStop(voice);
}

}  // namespace engine
