#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// A picture that does not compress to nothing.
Image Noise(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto hash = static_cast<float>((x * 7919 + y * 104729) % 251) / 250.0f;
            image.SetPixel(x, y, {hash, 1.0f - hash, 0.5f, 1.0f});
        }
    }
    return image;
}

// The disk fills up while the picture is written: in a child process whose files may not grow
// past a few bytes, as on a full disk. The picture is refused, logged, and nothing is left.
TEST(Image, APictureTheDiskCannotHoldIsReportedAndLeavesNoFile) {
    Application app;
    const std::filesystem::path path = app.PersistentDataPath() / "RoomDesign.png";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with an error instead
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        const bool written = Noise(64).SavePng(path);
        _exit(!written && log.Contains(LogLevel::Error, "cannot write " + path.string()) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "reported as written, or not logged";
    EXPECT_FALSE(std::filesystem::exists(path)) << "no empty or cut picture to share";
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(Image, AWrittenPictureReadsBackThePixels) {
    Application app;
    const std::filesystem::path path = app.PersistentDataPath() / "shot.png";
    const Image image = Noise(16);
    ASSERT_TRUE(image.SavePng(path));
    const std::optional<Image> read = Image::LoadPng(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Pixels(), image.Pixels());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.PersistentDataPath()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left";
}

}  // namespace
}  // namespace engine
