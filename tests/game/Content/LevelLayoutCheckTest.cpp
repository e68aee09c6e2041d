#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Content/ContentLoader.h"
#include "game/Content/LevelLayoutCheck.h"
#include "tests/game/Content/ContentDirectory.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

std::vector<std::string> CheckPack(const Files& files) {
    const ContentDirectory content;
    for (const auto& [file, text] : files) content.Write(file, text);
    const ContentLoader::Result loaded = ContentLoader::Load(content.Path());
    EXPECT_THAT(loaded.errors, IsEmpty());
    return LevelLayoutCheck::Check(loaded.database);
}

// The base pack's 3x3x3 "hall" with its look's `shapes` and its fixed `objects`.
Files Hall(const std::string& shapes, const std::string& objects) {
    return {{"looks/room_hall.json", ContentDirectory::RoomLookFile(shapes)},
            {"rooms/hall.json",
             R"({"roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [3, 3, 3],
                 "initialInvisibleObjects": [)" +
                 objects + "]}"}};
}

// Glass in the left wall over cell (0, 1, 1), and a frame bar of the window part across its top.
const std::string kLeftWindow =
    R"({"kind": "Box", "position": [-0.0005, 1.5, 1.5], "size": [0.001, 0.9, 0.9]},
       {"kind": "Box", "position": [-0.025, 1.95, 1.5], "size": [0.05, 0.07, 1.0], "subMesh": 4})";
// A door in the right wall over cells (1, 0, 0) and (1, 1, 0).
const std::string kRightDoor =
    R"({"kind": "Box", "position": [-1.5, 0.96, 0.0175], "size": [0.74, 1.92, 0.035]})";

struct WallCase {
    const char* name;
    std::string shapes;
    std::string objects;
    // A part of the one error expected for rooms/hall.json, or empty for none.
    std::string message;
};

const WallCase kWallCases[] = {
    {"window over free cells", kLeftWindow, "",
     "on the left wall over cells (0, 1, 1), which no fixed object takes"},
    {"window over its object", kLeftWindow, R"({"hasVolume": false, "gridIndexes": [[0, 1, 1]]})",
     ""},
    {"window over an object with volume", kLeftWindow,
     R"({"hasVolume": true, "gridIndexes": [[0, 1, 1]]})",
     "lies over cells (0, 1, 1) of an object with volume"},
    {"door over free cells", kRightDoor, R"({"hasVolume": false, "gridIndexes": [[1, 0, 0]]})",
     "on the right wall over cells (1, 1, 0), which no fixed object takes"},
    // Built-in furniture with volume may stand against a wall on its own cells.
    {"door over a solid object", kRightDoor,
     R"({"hasVolume": true, "gridIndexes": [[1, 0, 0], [1, 1, 0]]})", ""},
    // A sill that reaches 0.06 of a cell into the next one leaves that cell free.
    {"small overhang",
     R"({"kind": "Box", "position": [-0.065, 1.5, 1.5], "size": [0.13, 0.06, 1.12], "subMesh": 4})",
     R"({"hasVolume": false, "gridIndexes": [[0, 1, 1]]})", ""},
    // Paint, skirting and what stands away from the walls are not openings.
    {"shell and free-standing shapes",
     R"({"kind": "Box", "position": [-0.15, 1.5, 1.5], "size": [0.3, 3, 1], "subMesh": 2},
        {"kind": "Box", "position": [-0.02, 0.05, 1.5], "size": [0.04, 0.1, 3], "subMesh": 3},
        {"kind": "Box", "position": [-1.5, 1.5, 1.5], "size": [0.4, 3, 0.4]})",
     "", ""},
    // Turned a quarter round about y, a board thin along z lies flat on the left wall.
    {"turned shape",
     R"({"kind": "Box", "position": [-0.01, 2.5, 0.5], "rotation": [0, 90, 0],
         "size": [0.8, 0.8, 0.02]})",
     "", "on the left wall over cells (0, 2, 0), which no fixed object takes"},
};

TEST(LevelLayoutCheck, WhatARoomDrawsOnAWallStandsOnCellsItsFixedObjectsTake) {
    for (const WallCase& c : kWallCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = CheckPack(Hall(c.shapes, c.objects));
        if (c.message.empty()) {
            EXPECT_THAT(errors, IsEmpty());
        } else {
            EXPECT_THAT(errors,
                        ElementsAre(AllOf(StartsWith("rooms/hall.json: /initialInvisibleObjects: "),
                                          HasSubstr(c.message))));
        }
    }
}

// A 2x1x1 bench beside the base pack's box, both in level_a's room of cell size 1, where the box
// takes 0.8 x 0.8 of the platform and the bench 1.6 x 0.8.
Files BenchAndBox(const std::string& positions) {
    return {{"items/bench.json",
             R"({"itemName": "Bench", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
                 "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"},
            {"levelsets/one_box.json",
             R"({"items": [{"itemData": "bench"}, {"itemData": "box"}],
                 "localPositionsOnStorage": )" +
                 positions + "}"}};
}

struct StorageCase {
    const char* name;
    std::string positions;
    // Parts of the errors expected, in order, each for levelsets/one_box.json.
    std::vector<std::string> messages;
};

const StorageCase kStorageCases[] = {
    {"side by side", "[[-0.4, 0, 0], [0.8, 0, 0]]", {}},
    {"overlapping",
     "[[0, 0, 0], [0.9, 0, 0.3]]",
     {"/localPositionsOnStorage/1: item 1 \"Box\" overlaps item 0 \"Bench\" on the storage "
      "platform in level \"level_a\" (cell size 1)"}},
    // Apart as authored, but the bench turned reaches 0.8 along z.
    {"overlapping once turned",
     "[[0, 0, -0.3], [0, 0, 0.6]]",
     {"/localPositionsOnStorage/1: item 1 \"Box\" overlaps item 0 \"Bench\""}},
    {"past the edge",
     "[[-0.4, 0, -0.45], [1.0, 0, 0.6]]",
     {"/localPositionsOnStorage/1: item 1 \"Box\" reaches past the storage platform's edge in "
      "level \"level_a\""}},
    // Turned, the bench reaches 0.8 along z from 0.6: past the 1.3 edge.
    {"past the edge once turned",
     "[[0, 0, 0.6], [0, 0, -0.85]]",
     {"/localPositionsOnStorage/0: item 0 \"Bench\" reaches past"}},
};

TEST(LevelLayoutCheck, ItemsLieApartOnTheStoragePlatformEitherWayRound) {
    for (const StorageCase& c : kStorageCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> errors = CheckPack(BenchAndBox(c.positions));
        ASSERT_EQ(errors.size(), c.messages.size()) << testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_THAT(errors[i], StartsWith("levelsets/one_box.json: "));
            EXPECT_THAT(errors[i], HasSubstr(c.messages[i]));
        }
    }
}

// Levels b and c share one set in one room: a fault in it is told once.
TEST(LevelLayoutCheck, ASetSharedByLevelsOfOneCellSizeIsReportedOnce) {
    const std::vector<std::string> errors =
        CheckPack({{"levelsets/one_box.json",
                    R"({"items": [{"itemData": "box"}, {"itemData": "box"}],
              "localPositionsOnStorage": [[0, 0, 0], [0.1, 0, 0]]})"}});
    // Level a's cell size 1 and the hall's 0.5 each give one line.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("level \"level_a\" (cell size 1)"),
                                    HasSubstr("level \"level_b\" (cell size 0.5)")));
}

TEST(LevelLayoutCheck, ShippedContentPasses) {
    ASSERT_THAT(Shipped().errors, IsEmpty());
    EXPECT_THAT(LevelLayoutCheck::Check(Shipped().database), IsEmpty());
}

}  // namespace
}  // namespace game
