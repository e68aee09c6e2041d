#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/InGame/Grid/GridModel.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Solver/LevelProblem.h"

namespace game::solver_test {

inline std::shared_ptr<const ItemData> MakeItem(const std::string& name, engine::Vector3Int size,
                                                CanPlaceOptions options = CanPlaceOptions::Floor,
                                                std::vector<engine::Vector3Int> holes = {},
                                                std::vector<engine::Vector3Int> flippedHoles = {}) {
    return std::make_shared<const ItemData>(name, size, options, true, true, std::move(holes),
                                            std::move(flippedHoles),
                                            std::vector<ItemsSet>{{"Plain", "rug_plain", ""}});
}

// A floor covering of this size.
inline std::shared_ptr<const ItemData> MakeCovering(const std::string& name,
                                                    engine::Vector3Int size) {
    return std::make_shared<const ItemData>(
        name, size, CanPlaceOptions::Floor, true, true, std::vector<engine::Vector3Int>{},
        std::vector<engine::Vector3Int>{}, std::vector<ItemsSet>{{"Plain", "rug_plain", ""}}, true);
}

// Every cell of the box from `from` to `to` (inclusive).
inline std::vector<engine::Vector3Int> Box(engine::Vector3Int from, engine::Vector3Int to) {
    std::vector<engine::Vector3Int> cells;
    for (int i = from.x; i <= to.x; ++i) {
        for (int j = from.y; j <= to.y; ++j) {
            for (int k = from.z; k <= to.z; ++k) cells.push_back({i, j, k});
        }
    }
    return cells;
}

inline LevelProblem MakeProblem(engine::Vector3Int roomSize, std::vector<InitialObject> objects,
                                const std::vector<std::shared_ptr<const ItemData>>& items) {
    std::vector<const ItemData*> raw;
    for (const auto& item : items) raw.push_back(item.get());
    return LevelProblem::Build(GridModel::ForRoom(roomSize, objects), raw);
}

// Two 2 x 2 tables and a stool on a 3 x 3 floor: nine cells for nine cells, but the tables
// cannot both stand on it, whichever way they turn.
inline LevelProblem TablesThatCannotBothFit() {
    const auto table = MakeItem("Table", {2, 1, 2});
    return MakeProblem({3, 1, 3}, {}, {table, MakeItem("Stool", {1, 1, 1}), table});
}

// A bench authored along z in a room where only a row along x is free: it stands only turned.
inline LevelProblem BenchThatMustTurn() {
    return MakeProblem({3, 1, 3}, {{false, Box({0, 0, 0}, {2, 0, 1})}},
                       {MakeItem("Bench", {1, 1, 3})});
}

}  // namespace game::solver_test
