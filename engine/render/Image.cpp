/*
 * Holds a picture as one tightly packed buffer of four bytes per pixel and moves it to and from
 * PNG files. SetPixel and MutablePixels advance the version, while reading leaves it alone. Saving
 * encodes in memory before it touches the disk, so a failed encoding creates no file. Loading has
 * the decoder deliver four channels, whatever the file holds, so that the result matches the
 * buffer's layout.
 */
#include "engine/render/Image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/ColorBytes.h"

// NOTE: stb's implementations are compiled in this one file only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wduplicated-branches"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// Reads errno, so call it straight after the failing call, before another one can overwrite the
// value.
std::string LastError() {
    return std::error_code(errno, std::generic_category()).message();
}

// Writes the file whole under a temporary name and renames it into place, so that a reader
// polling for the picture never finds half of it; empty on success, else why it failed, with
// nothing left behind.
std::string WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    // The temporary file sits in the target's own directory because rename cannot cross file
    // systems.
    temporary += ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return LastError();
    std::string error;
    // A single write may take only part of the data, so the span shrinks by what was accepted:
    // after 4096 of 10000 bytes, 5904 remain.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            error = LastError();
            break;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    // A full disk or a network file system may report the failure only here.
    if (::close(descriptor) != 0 && error.empty()) error = LastError();
    // Reached with no error only when every byte was written and the close succeeded; until then a
    // file already at the path stays as it was.
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

Image::Image(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    // Widened before multiplying, so the product of two large sides does not overflow int.
    // Negative sides were clamped to 0 and give an empty buffer.
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    const std::uint8_t rgba[4] = {ChannelToByte(fill.r), ChannelToByte(fill.g),
                                  ChannelToByte(fill.b), ChannelToByte(fill.a)};
    for (std::size_t i = 0; i < _pixels.size(); ++i) _pixels[i] = rgba[i % 4];
}

// The version advances on the call, not on the writes. Code that keeps the reference and writes
// later must call this again for the change to be noticed.
std::vector<std::uint8_t>& Image::MutablePixels() noexcept {
    ++_version;
    return _pixels;
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Rows follow each other without padding: in an image 10 wide, pixel (3, 2) starts at byte (2
    // * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f,
            _pixels[i + 3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    // A write outside the image is dropped and leaves the version unchanged, so it causes no new
    // upload.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                           static_cast<std::size_t>(x)) *
                          4;
    _pixels[i] = ChannelToByte(color.r);
    _pixels[i + 1] = ChannelToByte(color.g);
    _pixels[i + 2] = ChannelToByte(color.b);
    _pixels[i + 3] = ChannelToByte(color.a);
    ++_version;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (_width == 0 || _height == 0) {
        Log::Error("[Image] cannot write an empty image to " + path.string());
        return false;
    }
    int length = 0;
    unsigned char* png =
        stbi_write_png_to_mem(_pixels.data(), _width * 4, _width, _height, 4, &length);
    if (png == nullptr) {
        Log::Error("[Image] cannot encode " + path.string());
        return false;
    }
    const std::string error =
        WriteWholeFile(path, {png, static_cast<std::size_t>(std::max(length, 0))});
    // The encoded bytes are only borrowed by the write, so they are freed after it and before the
    // error check, which covers both outcomes.
    STBIW_FREE(png);
    if (!error.empty()) {
        Log::Error("[Image] cannot write " + path.string() + ": " + error);
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for RGBA output; channels receives the file's own count, which is not
    // needed here.
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("[Image] cannot read " + path.string() + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    // The constructor sizes the buffer to width * height * 4 bytes, exactly what the copy below
    // fills.
    Image image(width, height);
    std::copy(data, data + static_cast<std::ptrdiff_t>(width) * height * 4, image._pixels.begin());
    stbi_image_free(data);
    return image;
}

}  // namespace engine
