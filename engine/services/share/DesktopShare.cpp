/*
 * Checks the image, copies it into the shared folder, writes the text beside it and starts the
 * opener on that folder; the first step that fails ends the share. How the opener fared is learnt
 * later, in a callback, so it travels through a mutex-guarded notice held by shared pointer. Share
 * and the callback fill that notice, and TakeNotice empties it.
 */
#include "engine/services/share/DesktopShare.h"

#include <array>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/SpawnDetached.h"
#include "engine/services/share/PlatformShare.h"

namespace engine {
namespace {

// Written beside and renamed into place, so the folder never shows half a text.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << text << '\n';
        // Flushed before the test, so that a write error still waiting in the buffer shows in the
        // stream state.
        file.flush();
        if (!file) {
            Log::Error("[Share] cannot write " + path.string());
            return false;
        }
    }
    // The block above has closed the stream, so a finished file is moved and replaces an earlier
    // text.
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        Log::Error("[Share] cannot write " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::string SavedNotice(const std::filesystem::path& folder) {
    return "Picture saved in " + folder.string();
}

}  // namespace

std::unique_ptr<ShareService> CreatePlatformShare(const std::filesystem::path& dataDirectory) {
    return std::make_unique<DesktopShare>(dataDirectory);
}

DesktopShare::DesktopShare(std::filesystem::path dataDirectory, std::string opener)
    // Absolute, so the folder can never reach the opener looking like an option.
    : _sharedFolder(std::filesystem::absolute(std::move(dataDirectory)) / "shared"),
      _opener(std::move(opener)) {}

bool DesktopShare::Share(const ShareRequest& request) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.imagePath, error)) {
        Log::Error("[Share] no image to share at " + request.imagePath.string());
        return false;
    }
    std::filesystem::create_directories(_sharedFolder, error);
    if (error) {
        Log::Error("[Share] cannot create " + _sharedFolder.string() + ": " + error.message());
        return false;
    }
    const std::filesystem::path image = _sharedFolder / request.imagePath.filename();
    // An image already in the shared folder is left alone, as copy_file fails when source and
    // target are the same file. On a first share the target does not exist, which also gives false
    // here; copy_file then sets the error anew.
    if (!std::filesystem::equivalent(request.imagePath, image, error)) {
        std::filesystem::copy_file(request.imagePath, image,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            Log::Error("[Share] cannot copy the image to " + image.string() + ": " +
                       error.message());
            return false;
        }
    }
    std::filesystem::path textFile = image;
    textFile.replace_extension(".txt");
    if (!WriteText(textFile, request.text)) return false;

    Log::Info("[Share] " + image.filename().string() + " and its text are in " +
              _sharedFolder.string());
    const std::array<std::string, 2> argv{_opener, _sharedFolder.string()};
    // The thread may outlive this object; it holds the notice, not the share.
    std::weak_ptr<Notice> notice = _notice;
    const std::string saved = SavedNotice(_sharedFolder);
    const bool started = SpawnDetached(argv, [notice, saved](int status) {
                             if (status == 0) return;
                             Log::Warning("[Share] the opener could not open the folder");
                             // Locking keeps the notice alive while it is written; once the
                             // service is gone, the text is dropped.
                             if (const auto held = notice.lock()) {
                                 const std::lock_guard lock(held->mutex);
                                 held->text = saved;
                             }
                         }).has_value();
    // Both files are in place by now, so the player is told where they are although the result is
    // false.
    if (!started) NoteSavedOnly();
    return started;
}

std::optional<std::string> DesktopShare::TakeNotice() {
    const std::lock_guard lock(_notice->mutex);
    // Leaves the slot empty, so the next call returns nothing until another failure to open fills
    // it.
    return std::exchange(_notice->text, std::nullopt);
}

void DesktopShare::NoteSavedOnly() {
    const std::lock_guard lock(_notice->mutex);
    _notice->text = SavedNotice(_sharedFolder);
}

}  // namespace engine
