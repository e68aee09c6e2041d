#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything that lives in a scene (game objects and components).
// Each object carries a lifetime token; Ref<T> watches it so that a reference
// to a freed object reads as empty instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t InstanceId() const noexcept { return _instanceId; }
    // True from the moment Destroy() is called; the memory stays valid until
    // the end of the frame, when Refs to it start reading as empty.
    [[nodiscard]] bool IsDestroyed() const noexcept { return _destroyed; }
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const noexcept { return _life; }

protected:
    void MarkDestroyed() noexcept { _destroyed = true; }

private:
    std::shared_ptr<const void> _life;
    std::uint64_t _instanceId{0};
    bool _destroyed{false};
};

}  // namespace engine
