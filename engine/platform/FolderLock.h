#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// An exclusive lock on a folder, held from Acquire until the lock is destroyed: an advisory lock
// (flock) on the file `name` in it, which the system lets go when the process ends however it
// ends. Another process (or another FolderLock of this one) cannot take it meanwhile.
class FolderLock {
public:
    // Takes the lock without waiting; nothing, with the reason in `error`, when another holder
    // has it (`busy` is then set) or the lock file cannot be opened.
    [[nodiscard]] static std::optional<FolderLock> Acquire(const std::filesystem::path& folder,
                                                           const std::string& name, bool& busy,
                                                           std::string& error);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor{-1};
};

}  // namespace engine
