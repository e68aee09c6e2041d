/*
 * Passes both calls straight to the system, so errno and short reads reach the caller unchanged.
 */
#include "game/Player/SaveFileCalls.h"

#include <fcntl.h>
#include <unistd.h>

namespace game {

int SaveFileCalls::OpenFile(const char* path, int flags) {
    return ::open(path, flags);
}

ssize_t SaveFileCalls::ReadFile(int descriptor, void* buffer, std::size_t count) {
    return ::read(descriptor, buffer, count);
}

}  // namespace game
