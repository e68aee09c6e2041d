#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A CPU-side RGBA8 picture, rows top to bottom. Textures upload from it, the
// screen capture reads into it, and the font rasteriser draws into it.
// `Version` grows with every change so a GPU copy knows when to re-upload.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const noexcept { return _pixels; }
    // Writable pixels; marks the image changed.
    [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() noexcept;
    [[nodiscard]] std::uint64_t Version() const noexcept { return _version; }

    // The pixel at (x, y), y counted from the top; transparent black outside.
    [[nodiscard]] Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // Writes a PNG, checking every step; false (and a logged error, and no file left at `path`
    // or beside it) when it cannot.
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) const;
    // Reads a PNG, or nothing (with a logged error) when it cannot.
    [[nodiscard]] static std::optional<Image> LoadPng(const std::filesystem::path& path);

private:
    int _width{0};
    int _height{0};
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version{0};
};

}  // namespace engine
