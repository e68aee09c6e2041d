#pragma once

#include <memory>

#include "engine/core/Assert.h"

namespace engine {

// A safe reference to a scene object or component. It reads as empty once the
// object has been freed (at the end of the frame in which it was destroyed).
// T may be incomplete where a Ref is only stored, copied or compared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a Ref is assignable from nullptr
    template <class U>
    Ref(U* object)  // NOLINT: implicit, a Ref is built from what Find/Get returns
        : _object(object), _life(object ? object->LifeToken() : std::weak_ptr<const void>{}) {}

    // The object, or nullptr once it is gone. Valid until the end of the frame.
    [[nodiscard]] T* Get() const noexcept { return _life.expired() ? nullptr : _object; }
    // Using a Ref that reads as empty is a broken contract: check it first.
    T* operator->() const noexcept {
        T* object = Get();
        NOOK_ASSERT(object != nullptr, "a Ref to a freed or missing object is used");
        return object;
    }
    T& operator*() const noexcept { return *operator->(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    T* _object{nullptr};
    std::weak_ptr<const void> _life;
};

}  // namespace engine
