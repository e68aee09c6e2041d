#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ShareRequest {
    std::filesystem::path imagePath;
    std::string text;
    // Heads the platform's list of apps to share with, where it shows one.
    std::string chooserTitle;
    // Asks the platform for its own confirmation dialog first, where it has one.
    bool showDialog{false};
};

// The share port: hands an image file and a text to the platform's share sheet.
// Share returns at once; what the player then does with it is not reported.
//
// The running application has at most one shared instance, set by whoever builds
// the scene; without one, the game shares nothing.
class ShareService {
public:
    virtual ~ShareService() = default;

    // False, with the reason logged, when nothing could be handed over.
    [[nodiscard]] virtual bool Share(const ShareRequest& request) = 0;
    // What the player should be told about the last share, once it is known (the platform may
    // learn it only after Share returned); each notice is given once. Main thread only. Empty
    // where the platform's own sheet says all there is to say.
    [[nodiscard]] virtual std::optional<std::string> TakeNotice() { return std::nullopt; }

    // Not owned; null to take it back. Kept per application.
    static void SetShared(ShareService* service);
    [[nodiscard]] static ShareService* Shared();
};

}  // namespace engine
