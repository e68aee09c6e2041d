#pragma once

#include <string_view>

namespace engine {

// The system's clipboard, for text. The running application has at most one shared instance,
// set by the platform's loop while it runs; without one, nothing can be copied.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False, with the reason logged, when the text could not be put there.
    [[nodiscard]] virtual bool Copy(std::string_view text) = 0;

    // Not owned; null to take it back. Kept per application.
    static void SetShared(Clipboard* clipboard);
    [[nodiscard]] static Clipboard* Shared();
};

}  // namespace engine
