#pragma once

namespace engine {

// Keeps the game at most one frame ahead of the GPU. Offscreen there is no
// swap that blocks: without a wait, the driver queues frame after frame (and
// their memory) until it stalls for a long catch-up.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Blocks until the GPU is done with the frame last marked, if any.
    void WaitForPrevious();
    // Marks the end of the frame just submitted.
    void Mark();

private:
    void* _sync{nullptr};  // a GLsync
};

}  // namespace engine
