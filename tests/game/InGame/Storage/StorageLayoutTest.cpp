/*
 * Checks the slot positions computed for items waiting on the storage platform. Item sizes and a
 * cell size go in; the positions that come back are turned into floor rectangles, which must stay
 * apart and inside the platform. Height matters only for who stands at the back, and a set that is
 * too large must yield no layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Storage/StorageLayout.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {
namespace {

using engine::Vector3Int;

struct Rect {
    float x, z, halfX, halfZ;
};

// The rule the content check holds a level set to: each item as authored and turned.
std::vector<Rect> BothWays(engine::Vector3 at, Vector3Int size, float cellSize) {
    // Half a cell at storage scale, because Rect holds half extents: size {2, 1, 3} with cells of
    // 0.5 gives 0.5 and 0.75 times kStorageScale.
    const float scale = cellSize * ItemMovement::kStorageScale / 2.0f;
    const float hx = static_cast<float>(size.x) * scale;
    const float hz = static_cast<float>(size.z) * scale;
    return {{at.x, at.z, hx, hz}, {at.x, at.z, hz, hx}};
}

// Strict on both axes, so footprints that merely touch pass: half extents of 0.5 each with centres
// 1 apart give 1 < 1, which is false.
bool Overlapping(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < a.halfX + b.halfX && std::abs(a.z - b.z) < a.halfZ + b.halfZ;
}

TEST(StorageLayout, NoTwoItemsOverlapEitherWayRoundAndNoneReachesPastTheEdge) {
    struct Case {
        std::vector<Vector3Int> sizes;
        float cellSize;
    };
    const std::vector<Case> cases{
        {{{2, 1, 3}, {2, 3, 1}, {2, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 2}, {2, 1, 1}}, 0.5f},
        {{{2, 1, 1}, {1, 3, 1}, {2, 2, 2}, {1, 1, 1}, {1, 1, 2}}, 0.6f},
        {{{1, 1, 1}}, 0.32f},
    };
    const float edge = StoragePlatform::kPlatformSize / 2.0f;
    for (const Case& c : cases) {
        const auto positions = StorageLayout::Arrange(c.sizes, c.cellSize);
        ASSERT_TRUE(positions.has_value());
        ASSERT_EQ(positions->size(), c.sizes.size());
        for (std::size_t b = 0; b < c.sizes.size(); ++b) {
            for (const Rect& rect : BothWays((*positions)[b], c.sizes[b], c.cellSize)) {
                EXPECT_LE(std::abs(rect.x) + rect.halfX, edge) << "item " << b;
                EXPECT_LE(std::abs(rect.z) + rect.halfZ, edge) << "item " << b;
                // Earlier items only, so a pair is met once, in all four combinations of turns. An
                // item's own two rectangles share a centre and are not compared.
                for (std::size_t a = 0; a < b; ++a) {
                    for (const Rect& other : BothWays((*positions)[a], c.sizes[a], c.cellSize)) {
                        EXPECT_FALSE(Overlapping(rect, other)) << "items " << a << " and " << b;
                    }
                }
            }
        }
    }
}

TEST(StorageLayout, TheTallestItemWaitsAtTheBackAndTooManyItemsDoNotFit) {
    const std::vector<Vector3Int> sizes{{1, 1, 1}, {1, 3, 1}, {1, 1, 1}};
    const auto positions = StorageLayout::Arrange(sizes, 0.5f);
    ASSERT_TRUE(positions.has_value());
    // The back corner is +x, -z: the wardrobe is nearer it than either stool.
    const auto back = [](engine::Vector3 p) { return p.x - p.z; };
    EXPECT_GT(back((*positions)[1]), back((*positions)[0]));
    EXPECT_GT(back((*positions)[1]), back((*positions)[2]));

    // Forty 2 x 2 footprints ask for 160 cells of floor. The result is an empty optional, not a
    // partial layout.
    const std::vector<Vector3Int> crowd(40, Vector3Int{2, 1, 2});
    EXPECT_FALSE(StorageLayout::Arrange(crowd, 0.5f).has_value());
}

}  // namespace
}  // namespace game
