#pragma once

#include <sys/types.h>

#include <cstddef>

namespace game {

// The two system calls a save read makes that can fail; tests put failing ones in their place.
// The application's instance (Application::Statics) is the one the player data reads through.
struct SaveFileCalls {
    static int OpenFile(const char* path, int flags);
    static ssize_t ReadFile(int descriptor, void* buffer, std::size_t count);

    int (*open)(const char* path, int flags){&OpenFile};
    ssize_t (*read)(int descriptor, void* buffer, std::size_t count){&ReadFile};
};

}  // namespace game
