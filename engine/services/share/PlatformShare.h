#pragma once

#include <filesystem>
#include <memory>

#include "engine/services/share/ShareService.h"

namespace engine {

// The share sheet of the platform the game was built for: the desktop's folder, or the
// browser's own share (a download where it has none).
[[nodiscard]] std::unique_ptr<ShareService> CreatePlatformShare(
    const std::filesystem::path& dataDirectory);

}  // namespace engine
