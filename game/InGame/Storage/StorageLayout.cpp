#include "game/InGame/Storage/StorageLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {
namespace {

// Room between squares and inside the edge, so that rounding to thousandths never makes two
// squares overlap or one leave the platform.
constexpr float kGap = 0.004f;

float Thousandths(float value) {
    return static_cast<float>(std::lround(value * 1000.0f)) / 1000.0f;
}

}  // namespace

std::optional<std::vector<engine::Vector3>> StorageLayout::Arrange(
    std::span<const engine::Vector3Int> gridSizes, float cellSize) {
    const auto side = [&](std::size_t item) {
        const engine::Vector3Int size = gridSizes[item];
        return static_cast<float>(std::max(size.x, size.z)) * cellSize *
                   ItemMovement::kStorageScale +
               kGap;
    };
    std::vector<std::size_t> order(gridSizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (gridSizes[a].y != gridSizes[b].y) return gridSizes[a].y > gridSizes[b].y;
        return side(a) > side(b);
    });
    const float edge = StoragePlatform::kPlatformSize / 2.0f - kGap;
    std::vector<engine::Vector3> positions(gridSizes.size());
    float rowStart = -edge;  // z of the current row's near side
    float rowDepth = 0.0f;
    float cursor = edge;  // x still free in the current row, running towards -x
    for (const std::size_t item : order) {
        const float s = side(item);
        if (cursor - s < -edge) {
            rowStart += rowDepth;
            rowDepth = 0.0f;
            cursor = edge;
        }
        if (cursor - s < -edge || rowStart + s > edge) return std::nullopt;
        positions[item] = {Thousandths(cursor - s / 2.0f), 0.0f, Thousandths(rowStart + s / 2.0f)};
        cursor -= s;
        rowDepth = std::max(rowDepth, s);
    }
    return positions;
}

}  // namespace game
