#include "engine/backends/sdl/FrameFence.h"

#include <GLES3/gl3.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// One wait's limit, after which it logs and waits on: a slow frame on a
// software rasteriser takes well under this.
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;

}  // namespace

FrameFence::~FrameFence() {
    if (_sync != nullptr) glDeleteSync(static_cast<GLsync>(_sync));
}

void FrameFence::WaitForPrevious() {
    if (_sync == nullptr) return;
    const auto sync = static_cast<GLsync>(_sync);
    _sync = nullptr;
    for (;;) {
        const GLenum result = glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED) break;
        if (result == GL_WAIT_FAILED) {
            Log::Error("[GL] waiting for the previous frame failed");
            break;
        }
        Log::Warning("[GL] the previous frame is still drawing after 2 s");
    }
    glDeleteSync(sync);
}

void FrameFence::Mark() {
    if (_sync != nullptr) glDeleteSync(static_cast<GLsync>(_sync));
    _sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (_sync == nullptr) Log::Error("[GL] cannot place a fence after the frame");
}

}  // namespace engine
