#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/share/ShareService.h"

namespace engine {

// A desktop has no share sheet, so sharing puts the image and the text side by
// side in the "shared" folder of the data directory - shared/RoomDesign.png and
// shared/RoomDesign.txt for an image named RoomDesign.png, replacing an earlier
// share of the same name - and opens that folder with `opener` (xdg-open by
// default), so the player can pass both on with whatever app they like. When
// the folder cannot be opened (no opener, or it found nothing to open folders
// with and said so by its exit status), the notice tells where the files are.
// The chooser title and the dialog flag have nothing to act on here.
class DesktopShare final : public ShareService {
public:
    explicit DesktopShare(std::filesystem::path dataDirectory, std::string opener = "xdg-open");

    // False, with the reason logged, when the image is missing, a file cannot be
    // written or the opener cannot be started; the files stay when only opening fails.
    [[nodiscard]] bool Share(const ShareRequest& request) override;
    [[nodiscard]] std::optional<std::string> TakeNotice() override;

    [[nodiscard]] const std::filesystem::path& SharedFolder() const noexcept {
        return _sharedFolder;
    }

private:
    void NoteSavedOnly();

    std::filesystem::path _sharedFolder;
    std::string _opener;
    // Set from the opener's waiting thread, so shared and locked.
    struct Notice {
        std::mutex mutex;
        std::optional<std::string> text;
    };
    std::shared_ptr<Notice> _notice{std::make_shared<Notice>()};
};

}  // namespace engine
