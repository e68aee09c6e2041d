#pragma once

#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Rooms/InitialObject.h"

namespace game::grid_test {

// A furnished room for comparing the grid with its plain reference and for timing it: fixed
// objects with and without volume, and random items with the surfaces, sizes and holes that
// content uses. Deterministic for a seed.
struct GridDragTable {
    struct Item {
        CanPlaceOptions options{CanPlaceOptions::Floor};
        engine::Vector3Int size{1, 1, 1};
        std::vector<engine::Vector3Int> holes;
    };

    explicit GridDragTable(unsigned seed, engine::Vector3Int room) : random(seed), roomSize(room) {}

    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    // Solid chests and wardrobes standing on the floor against the walls or free, and flat
    // objects (doors, windows) on the walls.
    std::vector<InitialObject> FixedObjects(int solid, int flat) {
        std::vector<InitialObject> objects;
        for (int n = 0; n < solid + flat; ++n) {
            const bool hasVolume = n < solid;
            const engine::Vector3Int size{Uniform(1, 3), Uniform(1, hasVolume ? 4 : 2),
                                          Uniform(1, 3)};
            engine::Vector3Int at{Uniform(0, roomSize.x - size.x), 0,
                                  Uniform(0, roomSize.z - size.z)};
            if (!hasVolume) {
                at.y = Uniform(0, roomSize.y - size.y);
                (n % 2 == 0 ? at.x : at.z) = 0;
            }
            InitialObject object{hasVolume, {}};
            for (int i = at.x; i < at.x + size.x; ++i) {
                for (int j = at.y; j < at.y + size.y; ++j) {
                    for (int k = at.z; k < at.z + size.z; ++k)
                        object.GridIndexes.push_back({i, j, k});
                }
            }
            objects.push_back(object);
        }
        return objects;
    }

    Item RandomItem() {
        static constexpr CanPlaceOptions kSurfaces[] = {
            CanPlaceOptions::Floor, CanPlaceOptions::Floor, CanPlaceOptions::LeftWall,
            CanPlaceOptions::RightWall, CanPlaceOptions::Floor | CanPlaceOptions::LeftWall};
        Item item;
        item.options = kSurfaces[Uniform(0, 4)];
        item.size = {Uniform(1, 3), Uniform(1, 3), Uniform(1, 3)};
        if (Uniform(0, 3) == 0) {
            item.holes.push_back({-Uniform(0, item.size.x - 1), Uniform(0, item.size.y - 1),
                                  -Uniform(0, item.size.z - 1)});
        }
        return item;
    }

    engine::Vector3Int RandomCube() {
        return {Uniform(0, roomSize.x - 1), Uniform(0, roomSize.y - 1), Uniform(0, roomSize.z - 1)};
    }

    // A cube next to `from`, as a finger moves across the room from frame to frame.
    engine::Vector3Int NearbyCube(engine::Vector3Int from) {
        const engine::Vector3Int step{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        return glm::clamp(from + step, engine::Vector3Int{0}, roomSize - 1);
    }

    // One of `candidates` (the cubes whose face a finger can snap to) next to `from`, or any of
    // them when none is next to it; `from` itself when there are none.
    engine::Vector3Int NearbyCubeAmong(const std::vector<engine::Vector3Int>& candidates,
                                       engine::Vector3Int from) {
        std::vector<engine::Vector3Int> near;
        for (const engine::Vector3Int cube : candidates) {
            const engine::Vector3Int d = glm::abs(cube - from);
            if (d.x <= 1 && d.y <= 1 && d.z <= 1) near.push_back(cube);
        }
        const std::vector<engine::Vector3Int>& pool = near.empty() ? candidates : near;
        if (pool.empty()) return from;
        return pool[static_cast<std::size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))];
    }

    std::mt19937 random;
    engine::Vector3Int roomSize;
};

}  // namespace game::grid_test
