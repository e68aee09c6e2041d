#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/share/PlatformShare.h"

namespace engine {
namespace {

// The browser's share sheet where it takes files (phones), else the picture is downloaded
// and the text goes with it as the download's name.
class WebShare final : public ShareService {
public:
    [[nodiscard]] bool Share(const ShareRequest& request) override {
        std::ifstream file(request.imagePath, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof()) bytes.clear();
        if (bytes.empty()) {
            Log::Error("[Share] no image to share at " + request.imagePath.string());
            return false;
        }
        const std::string name = request.imagePath.filename().string();
        // The block is JavaScript, which the formatter would mangle.
        // clang-format off
        EM_ASM(
            {
                const picture = new File([HEAPU8.slice($0, $0 + $1)], UTF8ToString($2),
                                         {type : 'image/png'});
                const text = UTF8ToString($3);
                if (navigator.canShare && navigator.canShare({files : [picture]})) {
                    navigator.share({files : [picture], text : text}).catch(() => {});
                    return;
                }
                const link = document.createElement('a');
                link.href = URL.createObjectURL(picture);
                link.download = picture.name;
                link.click();
                setTimeout(() => URL.revokeObjectURL(link.href), 10000);
            },
            bytes.data(), static_cast<int>(bytes.size()), name.c_str(), request.text.c_str());
        // clang-format on
        Log::Info("[Share] " + name + " handed to the browser");
        return true;
    }
};

}  // namespace

std::unique_ptr<ShareService> CreatePlatformShare(const std::filesystem::path&) {
    return std::make_unique<WebShare>();
}

}  // namespace engine
