#pragma once

#include "engine/platform/Clipboard.h"

namespace engine {

// The desktop's clipboard through SDL, which needs its video subsystem running (a window open).
class DesktopClipboard final : public Clipboard {
public:
    [[nodiscard]] bool Copy(std::string_view text) override;
};

}  // namespace engine
