/*
 * Reads the back buffer as four bytes per pixel and then turns the rows over in place.
 */
#include "engine/render/gl/BackBuffer.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

Image ReadBackBuffer(Vector2Int size) {
    Image image(size.x, size.y);
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    // Packs rows with no padding between them, which the row arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; images run top to bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // Each pass settles two rows, so half the height is enough: of 5 rows, 0 swaps with 4, 1 with
    // 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

}  // namespace engine
