/*
 * Finds the installed content by following the running program's own link in /proc, and falls back
 * to a path fixed at build time.
 */
#include "app/ContentDirectory.h"

#include <system_error>

std::filesystem::path InstalledContentDirectory(const std::filesystem::path& binary) {
    // Two steps up from the binary: /opt/bin/nook gives /opt, then /opt/share/nook/content.
    const std::filesystem::path content =
        binary.parent_path().parent_path() / "share" / "nook" / "content";
    std::error_code error;
    return std::filesystem::is_directory(content, error) ? content : std::filesystem::path{};
}

std::filesystem::path ContentDirectory() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = InstalledContentDirectory(binary);
        if (!installed.empty()) return installed;
    }
    return NOOK_CONTENT_DIR;
}
