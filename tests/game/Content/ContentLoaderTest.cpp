#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Content/ContentLoader.h"
#include "tests/game/Content/ContentDirectory.h"

namespace game {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string kDesign = std::string(R"("designName": "Default")");

struct FaultCase {
    const char* name;
    // Files written over the valid pack; no text deletes the file.
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    // The one error line expected: its start "file: /pointer: " and a part of its message.
    std::string fileAndPointer;
    std::string message;
};

const FaultCase kFaultCases[] = {
    {"bad JSON syntax",
     {{"items/box.json", R"({"itemName": "Box",, "gridSize": [1, 1, 1]})"}},
     "items/box.json: /: ",
     "parse error at line 1, column 20"},
    {"duplicate key",
     {{"items/box.json",
       R"({"itemName": "Box", "itemName": "Crate", "gridSize": [1, 1, 1],
           "canPlaceOptions": ["Floor"], "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /itemName: ",
     "duplicate key"},
    {"root is not an object",
     {{"level_list.json", "[]"}},
     "level_list.json: /: ",
     "expected an object, found array"},
    {"missing file", {{"designs.json", std::nullopt}}, "designs.json: /: ", "file not found"},
    {"missing field",
     {{"items/box.json",
       R"({"itemName": "Box", "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /gridSize: ",
     "missing field"},
    {"wrong type of a vector",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": "big", "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /gridSize: ",
     "expected an array of 3 integers"},
    {"wrong type of a string",
     {{"levels/level_a.json", R"({"levelName": 5, "roomData": "cube", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /levelName: ",
     "expected a string, found number"},
    {"integer out of range",
     {{"levels/level_a.json",
       R"({"levelName": "A", "reward": 3000000000, "roomData": "cube", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /reward: ",
     "integer out of range"},
    {"negative reward",
     {{"levels/level_a.json",
       R"({"levelName": "A", "reward": -5, "roomData": "cube", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /reward: ",
     "must not be negative"},
    {"unknown key with a guess",
     {{"designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "costs": 5)")}},
     "designs.json: /roomDesigns/0/costs: ",
     "unknown field; did you mean \"cost\"?"},
    {"unknown item id",
     {{"levelsets/one_box.json",
       R"({"items": [{"itemData": "crate"}], "localPositionsOnStorage": [[0, 0, 0]]})"}},
     "levelsets/one_box.json: /items/0/itemData: ",
     "unknown item \"crate\" (no file items/crate.json)"},
    {"unknown room id",
     {{"levels/level_b.json",
       R"({"levelName": "B", "roomData": "attic", "dataSetOne": "one_box"})"}},
     "levels/level_b.json: /roomData: ",
     "unknown room \"attic\""},
    {"unknown level set id",
     {{"levels/level_b.json",
       R"({"levelName": "B", "roomData": "hall", "dataSetOne": "sofa_set"})"}},
     "levels/level_b.json: /dataSetOne: ",
     "unknown level set \"sofa_set\""},
    {"level list refers to a missing level",
     {{"level_list.json", R"({"levels": ["level_a", "level_b", "level_z"]})"}},
     "level_list.json: /levels/2: ",
     "unknown level \"level_z\" (no file levels/level_z.json)"},
    {"level listed twice",
     {{"level_list.json", R"({"levels": ["level_a", "level_b", "level_c", "level_a"]})"}},
     "level_list.json: /levels/3: ",
     "level \"level_a\" is already listed at /levels/0"},
    {"level list too short to repeat",
     {{"level_list.json", R"({"levels": ["level_a", "level_b"]})"}},
     "level_list.json: /levels: ",
     "needs at least 3 levels, found 2"},
    {"file name is no id",
     {{"items/Big Box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/Big Box.json: /: ",
     "the file name \"Big Box\" is not a lowercase_snake id"},
    {"misspelt extension", {{"items/box.jsn", "{}"}}, "items/box.jsn: /: ", "not a .json file"},
    {"template id is no id",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "Box Plain"}]})"}},
     "items/box.json: /itemsSets/0/itemPrefab: ",
     "\"Box Plain\" is not a lowercase_snake id"},
    {"bad surface name",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor", "Ceiling"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /canPlaceOptions/1: ",
     "unknown surface \"Ceiling\"; expected Floor, LeftWall, RightWall or All"},
    {"no surface at all",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": [],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /canPlaceOptions: ",
     "placeable on at least one surface"},
    {"item size below 1",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 0, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /gridSize: ",
     "every size must be at least 1, found 1x0x1"},
    {"item without sets",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": []})"}},
     "items/box.json: /itemsSets: ",
     "at least one set"},
    {"set names equal but for case",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"},
                         {"setName": "PLAIN", "itemPrefab": "q"}]})"}},
     "items/box.json: /itemsSets/1/setName: ",
     "duplicate set name \"PLAIN\""},
    {"set name beyond ASCII",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plätt", "itemPrefab": "p"}]})"}},
     "items/box.json: /itemsSets/0/setName: ",
     "must be plain ASCII"},
    {"hole outside the footprint",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-2, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /holes/0: ",
     "hole (-2, 0, 0) is outside the 2x1x1 footprint"},
    {"hole on the wrong side of the anchor",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[1, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /holes/0: ",
     "hole (1, 0, 0) is outside the 2x1x1 footprint"},
    {"flipped hole outside the turned footprint",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0]], "flippedHoles": [[-1, 0, 0]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /flippedHoles/0: ",
     "hole (-1, 0, 0) is outside the flipped 1x1x2 footprint"},
    {"hole listed twice",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0], [-1, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /holes/1: ",
     "hole (-1, 0, 0) is listed twice"},
    {"holes leave no cell",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[0, 0, 0]], "flippedHoles": [[0, 0, 0]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /holes: ",
     "the holes leave no cell of the 1x1x1 footprint"},
    {"flipped holes forgotten",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0]], "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "items/box.json: /: ",
     "0 flipped holes for 1 hole; a flip turns the item"},
    {"set name in a level set matches no set",
     {{"levelsets/one_box.json",
       R"({"items": [{"itemData": "box", "setName": "Fancy"}],
           "localPositionsOnStorage": [[0, 0, 0]]})"}},
     "levelsets/one_box.json: /items/0/setName: ",
     "item \"Box\" has no set \"Fancy\"; its sets are \"Plain\""},
    {"level set without items",
     {{"levelsets/one_box.json", R"({"items": [], "localPositionsOnStorage": []})"}},
     "levelsets/one_box.json: /items: ",
     "a level set needs at least one item"},
    {"fewer storage positions than items",
     {{"levelsets/one_box.json",
       R"({"items": [{"itemData": "box"}, {"itemData": "box"}],
           "localPositionsOnStorage": [[0, 0, 0]]})"}},
     "levelsets/one_box.json: /localPositionsOnStorage: ",
     "1 position for 2 items; every item needs one"},
    {"room size below 1",
     {{"rooms/cube.json", R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 0, 2]})"}},
     "rooms/cube.json: /roomSize: ",
     "every size must be at least 1"},
    {"cell size not positive",
     {{"rooms/cube.json", R"({"roomPrefab": "room_cube", "cellSize": 0, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /cellSize: ",
     "must be positive"},
    {"special room without its background",
     {{"rooms/cube.json",
       R"({"isSpecialRoom": true, "roomPrefab": "room_cube", "cellSize": 1,
           "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /specialRoomBackgroundColor: ",
     "missing field"},
    {"fixed object outside the room",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 2, 2],
           "initialInvisibleObjects": [{"hasVolume": true, "gridIndexes": [[0, 0, 0], [0, 2, 0]]}]})"}},
     "rooms/cube.json: /initialInvisibleObjects/0/gridIndexes/1: ",
     "cell (0, 2, 0) is outside the 2x2x2 room"},
    {"fixed objects on one cell",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 2, 2],
           "initialInvisibleObjects": [{"hasVolume": true, "gridIndexes": [[1, 0, 0]]},
                                       {"hasVolume": false, "gridIndexes": [[0, 1, 0], [1, 0, 0]]}]})"}},
     "rooms/cube.json: /initialInvisibleObjects/1/gridIndexes/1: ",
     "cell (1, 0, 0) is already taken by object 0"},
    {"item longer than the room",
     {{"items/box.json",
       R"({"itemName": "Bench", "gridSize": [3, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"},
      {"levels/level_b.json", R"({"levelName": "B", "roomData": "cube", "dataSetOne": "one_box"})"},
      {"levels/level_c.json", R"({"levelName": "C", "roomData": "cube", "dataSetOne": "one_box"})"},
      {"rooms/cube.json", R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [3, 3, 3]})"},
      {"rooms/hall.json", R"({"roomPrefab": "room_hall", "cellSize": 1, "roomSize": [2, 3, 3]})"},
      {"levels/level_a.json",
       R"({"levelName": "A", "roomData": "hall", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /dataSetOne: ",
     "item 0 \"Bench\" (3x1x1) does not fit the 2x3x3 room \"hall\" both ways round"},
    {"item that fits only unturned",
     {{"items/box.json",
       R"({"itemName": "Bench", "gridSize": [3, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"},
      {"rooms/cube.json", R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [3, 1, 2]})"},
      {"rooms/hall.json", R"({"roomPrefab": "room_hall", "cellSize": 1, "roomSize": [3, 3, 3]})"}},
     "levels/level_a.json: /dataSetOne: ",
     "(3x1x1) does not fit the 3x1x2 room \"cube\" both ways round"},
    {"item taller than the room",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 3, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "p"}]})"}},
     "levels/level_a.json: /dataSetOne: ",
     "(1x3x1) does not fit the 2x2x2 room \"cube\""},
    {"more item cells than free room cells",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 2, 2],
           "initialInvisibleObjects": [{"hasVolume": true, "gridIndexes": [[0, 0, 0], [1, 0, 0]]}]})"},
      {"levelsets/one_box.json",
       R"({"items": [{"itemData": "box"}, {"itemData": "box"}, {"itemData": "box"},
                     {"itemData": "box"}, {"itemData": "box"}, {"itemData": "box"},
                     {"itemData": "box"}],
           "localPositionsOnStorage": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0],
                                       [0, 0, 0], [0, 0, 0]]})"},
      {"levels/level_b.json",
       R"({"levelName": "B", "roomData": "hall", "dataSetOne": "hall_set"})"},
      {"levels/level_c.json",
       R"({"levelName": "C", "roomData": "hall", "dataSetOne": "hall_set"})"},
      {"levelsets/hall_set.json",
       R"({"items": [{"itemData": "box"}], "localPositionsOnStorage": [[0, 0, 0]]})"}},
     "levels/level_a.json: /dataSetOne: ",
     "the items need 7 cells but room \"cube\" has only 6 free"},
    {"bad colour digits",
     {{"designs.json",
       ContentDirectory::DesignsFile(kDesign + R"(, "backgroundColor": "#GG0000")")}},
     "designs.json: /roomDesigns/0/backgroundColor: ",
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"colour too short",
     {{"designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "wallRollerColor": "#FFF")")}},
     "designs.json: /roomDesigns/0/wallRollerColor: ",
     "expected a colour"},
    {"colour by name",
     {{"designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "floorRollerColor": "red")")}},
     "designs.json: /roomDesigns/0/floorRollerColor: ",
     "expected a colour"},
    {"special room colour",
     {{"rooms/cube.json",
       R"({"isSpecialRoom": true, "specialRoomBackgroundColor": "#12345", "roomPrefab": "room_cube",
           "cellSize": 1, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /specialRoomBackgroundColor: ",
     "expected a colour"},
    {"design names equal but for case",
     {{"designs.json", std::string(R"({"roomDesigns": [{"designName": "Default",)") +
                           ContentDirectory::kMaterials + R"(}, {"designName": "Norse01",)" +
                           ContentDirectory::kMaterials + R"(}, {"designName": "NORSE01",)" +
                           ContentDirectory::kMaterials + "}]}"}},
     "designs.json: /roomDesigns/2/designName: ",
     "duplicate design name \"NORSE01\""},
    {"no default design",
     {{"designs.json", ContentDirectory::DesignsFile(R"("designName": "default")")}},
     "designs.json: /roomDesigns: ",
     "no design named \"Default\""},
    {"design without a material",
     {{"designs.json",
       R"({"roomDesigns": [{"designName": "Default", "floorMaterial": "f",
           "leftWallMaterial": "l", "rightWallMaterial": "r", "skirtingMaterial": "s"}]})"}},
     "designs.json: /roomDesigns/0/windowMaterial: ",
     "missing field"},
    {"negative design cost",
     {{"designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "cost": -1)")}},
     "designs.json: /roomDesigns/0/cost: ",
     "must not be negative"},
};

TEST(ContentLoader, EachFaultGivesExactlyItsOwnErrorLine) {
    {
        const ContentDirectory valid;
        ASSERT_THAT(ContentLoader::Load(valid.Path()).errors, IsEmpty()) << "the base pack";
    }
    for (const FaultCase& fault : kFaultCases) {
        const ContentDirectory content;
        for (const auto& [file, text] : fault.files) content.Write(file, text);
        const ContentLoader::Result result = ContentLoader::Load(content.Path());
        EXPECT_THAT(result.errors,
                    ElementsAre(AllOf(StartsWith(fault.fileAndPointer), HasSubstr(fault.message))))
            << fault.name;
    }
}

TEST(ContentLoader, ReportsEveryProblemOfEveryFileInOneRun) {
    const ContentDirectory content;
    content.Write("rooms/hall.json",
                  R"({"roomPrefab": "room_hall", "cellsize": 1, "roomSize": [3, 3, 0]})");
    content.Write("designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "cost": "cheap")"));
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    EXPECT_THAT(
        result.errors,
        ElementsAre("rooms/hall.json: /cellsize: unknown field; did you mean \"cellSize\"?",
                    "rooms/hall.json: /cellSize: missing field",
                    StartsWith("rooms/hall.json: /roomSize: every size must be at least 1"),
                    "designs.json: /roomDesigns/0/cost: expected an integer, found string"));
}

TEST(ContentLoader, ABrokenAssetIsReportedOnceAndLeftOutWithEverythingUsingIt) {
    const ContentDirectory content;
    content.Write("rooms/hall.json", R"({"roomPrefab": "room_hall", "cellSize": 1})");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // Levels b and c use the hall, and the list uses them: no further lines for those.
    EXPECT_THAT(result.errors, ElementsAre("rooms/hall.json: /roomSize: missing field"));
    const ContentDatabase& database = result.database;
    EXPECT_FALSE(database.rooms.contains("hall"));
    EXPECT_TRUE(database.levels.contains("level_a"));
    EXPECT_FALSE(database.levels.contains("level_b"));
    EXPECT_FALSE(database.levels.contains("level_c"));
    EXPECT_THAT(database.levelList->Levels(), IsEmpty());
    EXPECT_EQ(database.roomDesigns->AllRoomDesigns().size(), 1u);
}

TEST(ContentLoader, MissingDirectoryAndFoldersAreReported) {
    const ContentLoader::Result missing =
        ContentLoader::Load(std::filesystem::temp_directory_path() / "nook-no-such-content");
    EXPECT_THAT(missing.errors, ElementsAre(HasSubstr("content directory not found")));

    const ContentDirectory content;
    std::filesystem::remove_all(content.Path() / "levelsets");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    EXPECT_THAT(result.errors, Contains("levelsets: /: folder not found"));
    EXPECT_THAT(result.errors,
                Contains(StartsWith("levels/level_a.json: /dataSetOne: unknown level set")));
}

TEST(ContentLoader, HiddenFilesAndSubfoldersAreLeftAlone) {
    const ContentDirectory content;
    content.Write("items/.box.json.swp", "not json");
    content.Write("items/drafts/chair.json", "not json either");
    EXPECT_THAT(ContentLoader::Load(content.Path()).errors, IsEmpty());
}

TEST(ContentLoader, CleanPackResolvesReferencesAndAppliesDefaults) {
    const ContentDirectory content;
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    ASSERT_THAT(result.errors, IsEmpty());
    const ContentDatabase& database = result.database;

    const ItemData& box = *database.items.at("box");
    EXPECT_EQ(box.ItemName(), "Box");
    EXPECT_EQ(box.GridSize(), engine::Vector3Int(1, 1, 1));
    EXPECT_EQ(box.CanPlaceOptions(), CanPlaceOptions::Floor);
    EXPECT_TRUE(box.PositionNearRightWall());
    EXPECT_TRUE(box.RotateDirectionForward());
    EXPECT_THAT(box.Holes(), IsEmpty());
    EXPECT_THAT(box.ItemsSets(), ElementsAre(ItemsSet{"Plain", "box_plain", ""}));

    const LevelData& levelA = *database.levels.at("level_a");
    EXPECT_EQ(levelA.LevelName(), "A");
    EXPECT_EQ(levelA.Reward(), 0);
    EXPECT_EQ(levelA.LightRotation(), engine::Vector3(90.0f, 0.0f, -90.0f));
    EXPECT_EQ(levelA.RoomData(), database.rooms.at("cube"));
    EXPECT_EQ(levelA.DataSetOne(), database.levelSets.at("one_box"));
    EXPECT_EQ(levelA.DataSetOne()->Items().at(0).ItemData, database.items.at("box"));
    EXPECT_EQ(levelA.DataSetOne()->Items().at(0).SetName, "");

    ASSERT_EQ(database.levelList->Levels().size(), 3u);
    EXPECT_EQ(database.levelList->Levels()[2], database.levels.at("level_c"));

    const RoomData& cube = *database.rooms.at("cube");
    EXPECT_FALSE(cube.IsSpecialRoom());
    EXPECT_EQ(cube.RoomPrefab(), "room_cube");
    EXPECT_FLOAT_EQ(cube.CellSize(), 1.0f);
    EXPECT_THAT(cube.InitialInvisibleObjects(), IsEmpty());

    const RoomDesign& design = database.roomDesigns->AllRoomDesigns().at(0);
    EXPECT_EQ(design.Cost, 1000);
    EXPECT_EQ(design.WallRollerColor, engine::Color{});
    EXPECT_EQ(design.FloorMaterial, "f");
    EXPECT_EQ(design.WindowMaterial, "w");
}

TEST(ContentLoader, ReadsEveryAuthoredValue) {
    const ContentDirectory content;
    content.Write("items/box.json",
                  R"({"itemName": "Corner Sofa", "gridSize": [2, 1, 2],
                      "canPlaceOptions": ["Floor", "LeftWall"], "positionNearRightWall": false,
                      "rotateDirectionForward": false, "holes": [[0, 0, 0]],
                      "flippedHoles": [[0, 0, -1]],
                      "itemsSets": [{"setName": "Modern", "itemPrefab": "sofa_modern",
                                     "itemPreview": "sofa_modern_icon"},
                                    {"setName": "Norse", "itemPrefab": "sofa_norse"}]})");
    content.Write("levelsets/one_box.json",
                  R"({"items": [{"itemData": "box", "setName": "norse", "itemPreview": "icon"}],
                      "localPositionsOnStorage": [[0.5, 0, -0.25], [1, 2, 3]],
                      "levelSetIcon": "set_icon", "levelPreviewPrefab": "set_preview"})");
    content.Write("rooms/hall.json",
                  R"({"isSpecialRoom": true, "specialRoomBackgroundColor": "#3B2A4A80",
                      "roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [3, 3, 4],
                      "initialInvisibleObjects": [
                        {"hasVolume": true, "gridIndexes": [[0, 0, 1], [0, 0, 2]]},
                        {"hasVolume": false, "gridIndexes": [[0, 1, 1]]}]})");
    content.Write("levels/level_b.json",
                  R"({"levelName": "B", "reward": 120, "lightRotation": [40, 30, -70],
                      "roomData": "hall", "dataSetOne": "one_box"})");
    content.Write("designs.json",
                  ContentDirectory::DesignsFile(
                      R"("designName": "Default", "cost": 0, "wallRollerColor": "#FF0000",
                         "floorRollerColor": "#00FF00", "backgroundColor": "#0000FF")"));
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    ASSERT_THAT(result.errors, IsEmpty());
    const ContentDatabase& database = result.database;

    const ItemData& sofa = *database.items.at("box");
    EXPECT_EQ(sofa.GridSize(), engine::Vector3Int(2, 1, 2));
    EXPECT_EQ(sofa.CanPlaceOptions(), CanPlaceOptions::Floor | CanPlaceOptions::LeftWall);
    EXPECT_FALSE(sofa.PositionNearRightWall());
    EXPECT_FALSE(sofa.RotateDirectionForward());
    EXPECT_THAT(sofa.Holes(), ElementsAre(engine::Vector3Int(0, 0, 0)));
    EXPECT_THAT(sofa.FlippedHoles(), ElementsAre(engine::Vector3Int(0, 0, -1)));
    EXPECT_THAT(sofa.ItemsSets(), ElementsAre(ItemsSet{"Modern", "sofa_modern", "sofa_modern_icon"},
                                              ItemsSet{"Norse", "sofa_norse", ""}));

    const LevelsSetData& set = *database.levelSets.at("one_box");
    EXPECT_EQ(set.Items().at(0).SetName, "norse");
    EXPECT_EQ(set.Items().at(0).ItemPreview, "icon");
    EXPECT_THAT(set.LocalPositionsOnStorage(), ElementsAre(engine::Vector3(0.5f, 0.0f, -0.25f),
                                                           engine::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(set.LevelSetIcon(), "set_icon");
    EXPECT_EQ(set.LevelPreviewPrefab(), "set_preview");

    const RoomData& hall = *database.rooms.at("hall");
    EXPECT_TRUE(hall.IsSpecialRoom());
    EXPECT_EQ(hall.SpecialRoomBackgroundColor(),
              (engine::Color{59.0f / 255.0f, 42.0f / 255.0f, 74.0f / 255.0f, 128.0f / 255.0f}));
    EXPECT_EQ(hall.RoomSize(), engine::Vector3Int(3, 3, 4));
    EXPECT_THAT(hall.InitialInvisibleObjects(),
                ElementsAre(InitialObject{true, {{0, 0, 1}, {0, 0, 2}}},
                            InitialObject{false, {{0, 1, 1}}}));

    const LevelData& levelB = *database.levels.at("level_b");
    EXPECT_EQ(levelB.Reward(), 120);
    EXPECT_EQ(levelB.LightRotation(), engine::Vector3(40.0f, 30.0f, -70.0f));

    const RoomDesign& design = database.roomDesigns->AllRoomDesigns().at(0);
    EXPECT_EQ(design.Cost, 0);
    EXPECT_EQ(design.WallRollerColor, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(design.FloorRollerColor, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(design.BackgroundColor, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace game
