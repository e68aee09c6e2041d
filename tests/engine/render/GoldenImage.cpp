/*
 * Compares a rendered image with a stored PNG and allows for small differences between machines.
 * The environment is looked at first, since in update mode the golden is overwritten and nothing
 * is compared. Otherwise a missing golden, a different size or too many differing pixels all end
 * in the same failure helper, which saves the actual image and starts the message.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {
namespace {

std::filesystem::path ActualPath(const std::string& name) {
    // The test binary lives in the build tree; keep failures out of the sources.
    const std::filesystem::path directory =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "render-actual";
    // Does nothing if the directory is already there, so several failures in one run can share it.
    std::filesystem::create_directories(directory);
    return directory / (name + ".png");
}

}  // namespace

testing::AssertionResult MatchesGolden(const engine::Image& actual, const std::string& name,
                                       GoldenTolerance tolerance) {
    const std::filesystem::path golden =
        std::filesystem::path(NOOK_TEST_DATA_DIR) / "render" / (name + ".png");
    const char* update = std::getenv("NOOK_UPDATE_GOLDEN");
    // Only the exact value "1" updates; "0" or an empty value still compares. The null check must
    // come first because a string_view cannot be built from a null pointer.
    if (update != nullptr && std::string_view(update) == "1") {
        if (!actual.SavePng(golden))
            return testing::AssertionFailure() << "cannot write " << golden;
        return testing::AssertionSuccess() << "updated " << golden;
    }
    const std::optional<engine::Image> expected = engine::Image::LoadPng(golden);
    // Writes the file as a side effect, so it is called only on the way out; callers append the
    // reason to the result it returns.
    auto fail = [&]() {
        const std::filesystem::path path = ActualPath(name);
        (void)actual.SavePng(path);
        return testing::AssertionFailure() << "actual image written to " << path.string() << "; ";
    };
    if (!expected)
        return fail() << "no golden " << golden.string() << " (run with NOOK_UPDATE_GOLDEN=1)";
    // Must come before the pixel loop, which uses offsets from the actual image to index the
    // golden.
    if (expected->Width() != actual.Width() || expected->Height() != actual.Height()) {
        return fail() << "size " << actual.Width() << "x" << actual.Height() << ", golden "
                      << expected->Width() << "x" << expected->Height();
    }
    const auto& a = actual.Pixels();
    const auto& e = expected->Pixels();
    std::size_t differing = 0;
    int worst = 0;
    // `pixel` is a byte offset that moves four channels at a time, and a pixel is judged by its
    // worst channel, alpha included.
    for (std::size_t pixel = 0; pixel < a.size(); pixel += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(int{a[pixel + c]} - int{e[pixel + c]}));
        worst = std::max(worst, largest);
        // With the default of 12, a difference of 12 still passes and 13 counts.
        if (largest > tolerance.channel) ++differing;
    }
    const double fraction = static_cast<double>(differing) / static_cast<double>(a.size() / 4);
    // At the default fraction a 100 x 100 image may have 100 differing pixels; the 101st fails it.
    if (fraction > tolerance.fraction) {
        return fail() << fraction * 100.0 << "% of pixels differ by more than " << tolerance.channel
                      << " (largest difference " << worst << "), allowed "
                      << tolerance.fraction * 100.0 << "%";
    }
    return testing::AssertionSuccess();
}

}  // namespace engine
