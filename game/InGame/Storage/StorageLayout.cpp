#include "game/InGame/Storage/StorageLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {

namespace {

// The positions tried for a square's centre, in platform units.
constexpr float kStep = 0.02f;

// An item's place: its footprint as authored (halfX, halfZ) and turned (the two swapped).
struct Slot {
    float x, z, halfX, halfZ;
};

// Far less than the gap: what float steps lose.
constexpr float kRounding = 1e-4f;

bool Apart(float a, float b, float halfA, float halfB) {
    return std::abs(a - b) >= halfA + halfB + StorageLayout::kGap - kRounding;
}

bool Clear(const Slot& a, const std::vector<Slot>& placed) {
    return std::all_of(placed.begin(), placed.end(), [&](const Slot& b) {
        for (const bool turnA : {false, true}) {
            for (const bool turnB : {false, true}) {
                const float ax = turnA ? a.halfZ : a.halfX;
                const float az = turnA ? a.halfX : a.halfZ;
                const float bx = turnB ? b.halfZ : b.halfX;
                const float bz = turnB ? b.halfX : b.halfZ;
                if (!Apart(a.x, b.x, ax, bx) && !Apart(a.z, b.z, az, bz)) return false;
            }
        }
        return true;
    });
}

}  // namespace

std::optional<std::vector<engine::Vector3>> StorageLayout::Arrange(
    std::span<const engine::Vector3Int> gridSizes, float cellSize) {
    const float edge = StoragePlatform::kPlatformSize / 2.0f;
    const float scale = cellSize * ItemMovement::kStorageScale;
    std::vector<std::size_t> order(gridSizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first, then largest, so each lands nearest the back corner still free.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const engine::Vector3Int sa = gridSizes[a];
        const engine::Vector3Int sb = gridSizes[b];
        if (sa.y != sb.y) return sa.y > sb.y;
        return std::max(sa.x, sa.z) > std::max(sb.x, sb.z);
    });
    std::vector<Slot> placed;
    std::vector<engine::Vector3> positions(gridSizes.size());
    for (const std::size_t item : order) {
        const engine::Vector3Int size = gridSizes[item];
        const float half = static_cast<float>(std::max(size.x, size.z)) * scale / 2.0f;
        const float halfX = static_cast<float>(size.x) * scale / 2.0f;
        const float halfZ = static_cast<float>(size.z) * scale / 2.0f;
        if (half > edge) return std::nullopt;
        // The back corner is +x, -z: scan diagonals of growing distance from it.
        std::optional<Slot> best;
        float bestDistance = 0.0f;
        // Whole hundredths, at least half of one inside the edge, as the files hold them.
        const float start = std::floor((edge - half) * 100.0f - 0.5f) / 100.0f;
        const int steps = static_cast<int>(std::floor(2.0f * start / kStep));
        for (int a = 0; a <= steps; ++a) {
            for (int b = 0; b <= steps; ++b) {
                const Slot square{start - static_cast<float>(a) * kStep,
                                  -start + static_cast<float>(b) * kStep, halfX, halfZ};
                // Along the back rows first, so the group stays compact.
                const float distance =
                    static_cast<float>(std::max(a, b)) * 4.0f + static_cast<float>(a + b);
                if (best && distance >= bestDistance) continue;
                if (!Clear(square, placed)) continue;
                best = square;
                bestDistance = distance;
            }
        }
        if (!best) return std::nullopt;
        placed.push_back(*best);
        positions[item] = {best->x, 0.0f, best->z};
    }
    // Centre the group's box on the platform.
    if (placed.empty()) return positions;
    float minX = edge, maxX = -edge, minZ = edge, maxZ = -edge;
    for (const Slot& s : placed) {
        const float half = std::max(s.halfX, s.halfZ);
        minX = std::min(minX, s.x - half);
        maxX = std::max(maxX, s.x + half);
        minZ = std::min(minZ, s.z - half);
        maxZ = std::max(maxZ, s.z + half);
    }
    // In whole hundredths, and only where the margin it leaves is more than the rounding.
    const auto shift = [&](float low, float high) {
        const float margin = (2.0f * edge - (high - low)) / 2.0f;
        return margin < 0.02f ? 0.0f : std::round(-(low + high) / 2.0f * 100.0f) / 100.0f;
    };
    const float shiftX = shift(minX, maxX);
    const float shiftZ = shift(minZ, maxZ);
    for (engine::Vector3& position : positions) {
        position.x = std::round((position.x + shiftX) * 100.0f) / 100.0f;
        position.z = std::round((position.z + shiftZ) * 100.0f) / 100.0f;
    }
    return positions;
}

}  // namespace game
