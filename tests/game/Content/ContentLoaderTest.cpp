/*
 * Checks ContentLoader::Load against small content packs on disk. A test makes a ContentDirectory,
 * which starts as a valid pack, may overwrite or delete some of its files, and passes its path to
 * Load; the Result holds the error lines together with a database of what could be loaded. The
 * first test runs a table of faults and expects one line for each; the later ones cover limits,
 * several faults at once, what a broken file takes down with it, and the values read from a good
 * pack. Files must be written before Load runs, and a pack is deleted with its object.
 */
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

// The fields of a design without the braces, which DesignsFile puts around them, so that a row can
// append a field of its own after a comma. It must stand above kFaultCases: both are built at
// start-up in the order they are written, and the table's rows join text onto this string. The
// name has to be "Default", because a pack without a design of that name is an error in itself.
const std::string kDesign = std::string(R"("designName": "Default")");

// Builds the long pointer of the nesting row. The root object of the file is level 1 and the
// lightRotation array is level 2, so each "/0" goes one level deeper and 63 of them reach level
// 65, the first beyond the limit of 64. A count of 0 or less gives an empty string.
std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// One row of the fault table: what to change in the base pack and which error that must cause.
// Rows are filled by position, so reordering the members would break them. A row may change
// several files, either to build its fault or to keep the other levels from failing along with it.
struct FaultCase {
    // Printed when a row fails; without it the output would not tell which row of the loop it was.
    const char* name;
    // Files written over the valid pack; no text deletes the file.
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    // The one error line expected: its start "file: /pointer: " and a part of its message.
    std::string fileAndPointer;
    // Looked for anywhere in the line, so a row can give just the part that tells its fault apart.
    // The row for the room "attic" stops after the name, for instance, while the row for the item
    // "crate" also spells out the file that was looked for.
    std::string message;
};

// Each row must lead to a single error, so whatever else it touches has to stay valid. In "item
// longer than the room" the bench is 3x1x1 and the hall 2x3x3; levels b and c are moved to a 3x3x3
// cube, so that level_a alone complains. In "more item cells than free room cells" the 2x2x2 cube
// has 8 cells, the fixed object takes 2, and seven boxes of one cell do not go into the 6 that are
// left.
const FaultCase kFaultCases[] = {
    {"bad JSON syntax",
     {{"items/box.json", R"({"itemName": "Box",, "gridSize": [1, 1, 1]})"}},
     "items/box.json: /: ",
     "parse error at line 1, column 20"},
    {"duplicate key",
     {{"items/box.json",
       R"({"itemName": "Box", "itemName": "Crate", "gridSize": [1, 1, 1],
           "canPlaceOptions": ["Floor"], "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /gridSize: ",
     "missing field"},
    {"wrong type of a vector",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": "big", "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /canPlaceOptions/1: ",
     "unknown surface \"Ceiling\"; expected Floor, LeftWall, RightWall or All"},
    {"no surface at all",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": [],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /canPlaceOptions: ",
     "placeable on at least one surface"},
    {"item size below 1",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 0, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"},
                         {"setName": "PLAIN", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /itemsSets/1/setName: ",
     "duplicate set name \"PLAIN\""},
    {"set name beyond ASCII",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plätt", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /itemsSets/0/setName: ",
     "must be plain ASCII"},
    {"hole outside the footprint",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-2, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /holes/0: ",
     "hole (-2, 0, 0) is outside the 2x1x1 footprint"},
    {"hole on the wrong side of the anchor",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[1, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /holes/0: ",
     "hole (1, 0, 0) is outside the 2x1x1 footprint"},
    {"flipped hole outside the turned footprint",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0]], "flippedHoles": [[-1, 0, 0]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /flippedHoles/0: ",
     "hole (-1, 0, 0) is outside the flipped 1x1x2 footprint"},
    {"hole listed twice",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0], [-1, 0, 0]], "flippedHoles": [[0, 0, -1]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /holes/1: ",
     "hole (-1, 0, 0) is listed twice"},
    {"holes leave no cell",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[0, 0, 0]], "flippedHoles": [[0, 0, 0]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /holes: ",
     "the holes leave no cell of the 1x1x1 footprint"},
    {"covering that hangs on a wall",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor", "LeftWall"],
           "covering": true, "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /covering: ",
     "a covering lies on the floor; its canPlaceOptions must be [\"Floor\"] alone"},
    {"covering taller than a cell",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 2, 1], "canPlaceOptions": ["Floor"],
           "covering": true, "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /covering: ",
     "a covering lies flat; its gridSize must be 1 high, found 2"},
    {"flipped holes forgotten",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2, 1, 1], "canPlaceOptions": ["Floor"],
           "holes": [[-1, 0, 0]], "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
     "must be from 0.1 to 2, found 0"},
    {"cell size too small to pick anything up",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1e-6, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /cellSize: ",
     "must be from 0.1 to 2, found 1e-06"},
    {"cell size too large to frame",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1e30, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /cellSize: ",
     "must be from 0.1 to 2, found 1e+30"},
    {"room too large to build",
     {{"rooms/hall.json",
       R"({"roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [60, 60, 60]})"}},
     "rooms/hall.json: /roomSize: ",
     "every size must be at most 16, found 60x60x60"},
    {"room too large to fit in memory",
     {{"rooms/hall.json",
       R"({"roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [1000, 1000, 1000]})"}},
     "rooms/hall.json: /roomSize: ",
     "every size must be at most 16, found 1000x1000x1000"},
    {"room one cell longer than the limit",
     {{"rooms/hall.json",
       R"({"roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [3, 17, 3]})"}},
     "rooms/hall.json: /roomSize: ",
     "every size must be at most 16, found 3x17x3"},
    {"item whose footprint overflows a count of cells",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [2000, 2000, 1000], "canPlaceOptions": ["Floor"],
           "holes": [[0, 0, 0]], "flippedHoles": [[0, 0, 0]],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /gridSize: ",
     "every size must be at most 16, found 2000x2000x1000"},
    {"number beyond a double",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1e400, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
     "items/box.json: /gridSize/1: ",
     "number overflow parsing '1e400'"},
    {"values nested too deep",
     {{"levels/level_a.json",
       R"({"levelName": "A", "roomData": "cube", "dataSetOne": "one_box", "lightRotation": )" +
           std::string(100, '[') + std::string(100, ']') + "}"}},
     "levels/level_a.json: /lightRotation" + Repeated("/0", 63) + ": ",
     "nested deeper than 64 arrays and objects"},
    {"reward beyond the cap",
     {{"levels/level_a.json",
       R"({"levelName": "A", "reward": 2147483647, "roomData": "cube", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /reward: ",
     "must be at most 1000000"},
    {"level name too long for its label",
     {{"levels/level_a.json", R"({"levelName": ")" + std::string(65, 'A') +
                                  R"(", "roomData": "cube", "dataSetOne": "one_box"})"}},
     "levels/level_a.json: /levelName: ",
     "must be at most 64 characters, found 65"},
    {"storage position off the platform",
     {{"levelsets/one_box.json",
       R"({"items": [{"itemData": "box"}], "localPositionsOnStorage": [[2, 0, 0]]})"}},
     "levelsets/one_box.json: /localPositionsOnStorage/0: ",
     "position (2, 0, 0) is off the storage platform (x and z from -1.3 to 1.3, y from 0 to 1)"},
    {"storage position under the platform",
     {{"levelsets/one_box.json",
       R"({"items": [{"itemData": "box"}], "localPositionsOnStorage": [[0, -0.5, 0]]})"}},
     "levelsets/one_box.json: /localPositionsOnStorage/0: ",
     "is off the storage platform"},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"},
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
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"},
      {"rooms/cube.json", R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [3, 1, 2]})"},
      {"rooms/hall.json", R"({"roomPrefab": "room_hall", "cellSize": 1, "roomSize": [3, 3, 3]})"}},
     "levels/level_a.json: /dataSetOne: ",
     "(3x1x1) does not fit the 3x1x2 room \"cube\" both ways round"},
    {"item taller than the room",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 3, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"}},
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
    {"more covering cells than free room cells, counted apart from the items",
     {{"rooms/cube.json",
       R"({"roomPrefab": "room_cube", "cellSize": 1, "roomSize": [2, 2, 2],
           "initialInvisibleObjects": [{"hasVolume": true, "gridIndexes": [[0, 0, 0], [1, 0, 0]]}]})"},
      {"items/mat.json",
       R"({"itemName": "Mat", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "covering": true, "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})"},
      {"levelsets/one_box.json",
       R"({"items": [{"itemData": "box"}, {"itemData": "box"}, {"itemData": "box"},
                     {"itemData": "box"}, {"itemData": "box"}, {"itemData": "box"},
                     {"itemData": "mat"}, {"itemData": "mat"}, {"itemData": "mat"},
                     {"itemData": "mat"}, {"itemData": "mat"}, {"itemData": "mat"},
                     {"itemData": "mat"}],
           "localPositionsOnStorage": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0],
                                       [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0],
                                       [0, 0, 0], [0, 0, 0], [0, 0, 0]]})"},
      {"levels/level_b.json",
       R"({"levelName": "B", "roomData": "hall", "dataSetOne": "hall_set"})"},
      {"levels/level_c.json",
       R"({"levelName": "C", "roomData": "hall", "dataSetOne": "hall_set"})"},
      {"levelsets/hall_set.json",
       R"({"items": [{"itemData": "box"}], "localPositionsOnStorage": [[0, 0, 0]]})"}},
     "levels/level_a.json: /dataSetOne: ",
     "the coverings need 7 cells but room \"cube\" has only 6 free"},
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
    {"design cost beyond the cap",
     {{"designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "cost": 1000001)")}},
     "designs.json: /roomDesigns/0/cost: ",
     "must be at most 1000000"},
    {"unknown look id",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "crate_plain"}]})"}},
     "items/box.json: /itemsSets/0/itemPrefab: ",
     "unknown look \"crate_plain\" (no file looks/crate_plain.json)"},
    {"item with a room's look",
     {{"items/box.json",
       R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
           "itemsSets": [{"setName": "Plain", "itemPrefab": "room_cube"}]})"}},
     "items/box.json: /itemsSets/0/itemPrefab: ",
     "look \"room_cube\" is a room's look; an item needs a furniture look"},
    {"room with a furniture look",
     {{"rooms/cube.json", R"({"roomPrefab": "box_plain", "cellSize": 1, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /roomPrefab: ",
     "look \"box_plain\" is a furniture look; a room needs a room's look"},
    {"room with an unknown look",
     {{"rooms/cube.json", R"({"roomPrefab": "attic", "cellSize": 1, "roomSize": [2, 2, 2]})"}},
     "rooms/cube.json: /roomPrefab: ",
     "unknown look \"attic\" (no file looks/attic.json)"},
    {"bad shape kind",
     {{"looks/box_plain.json", R"({"shapes": [{"kind": "Cone", "size": [1, 1, 1]}]})"}},
     "looks/box_plain.json: /shapes/0/kind: ",
     "unknown shape kind \"Cone\"; expected Box, RoundedBox, Cylinder, Sphere, Quad or Plane"},
    {"shape without a size",
     {{"looks/box_plain.json", R"({"shapes": [{"kind": "Box", "position": [0, 1, 0]}]})"}},
     "looks/box_plain.json: /shapes/0/size: ",
     "missing field"},
    {"flat box",
     {{"looks/box_plain.json", R"({"shapes": [{"kind": "Box", "size": [1, 0, 1]}]})"}},
     "looks/box_plain.json: /shapes/0/size: ",
     "every side must be above 0"},
    {"quad without a height",
     {{"looks/box_plain.json", R"({"shapes": [{"kind": "Quad", "size": [1, 0, 0]}]})"}},
     "looks/box_plain.json: /shapes/0/size: ",
     "a Quad needs a size above 0 along x and y"},
    {"negative side of a plane",
     {{"looks/box_plain.json", R"({"shapes": [{"kind": "Plane", "size": [1, -1, 1]}]})"}},
     "looks/box_plain.json: /shapes/0/size: ",
     "a Plane needs a size above 0 along x and z"},
    {"radius on a plain box",
     {{"looks/box_plain.json",
       R"({"shapes": [{"kind": "Box", "size": [1, 1, 1], "radius": 0.1}]})"}},
     "looks/box_plain.json: /shapes/0/radius: ",
     "only a RoundedBox has a radius"},
    {"segments on a box",
     {{"looks/box_plain.json",
       R"({"shapes": [{"kind": "Box", "size": [1, 1, 1], "segments": 8}]})"}},
     "looks/box_plain.json: /shapes/0/segments: ",
     "only a RoundedBox, a Cylinder or a Sphere has segments"},
    {"too many segments",
     {{"looks/box_plain.json",
       R"({"shapes": [{"kind": "Sphere", "size": [1, 1, 1], "segments": 200}]})"}},
     "looks/box_plain.json: /shapes/0/segments: ",
     "must be from 3 to 64"},
    {"colour name the look lacks",
     {{"looks/box_plain.json",
       R"({"colors": {"oak": "#A47148"},
           "shapes": [{"kind": "Box", "size": [1, 1, 1], "color": "wood"}]})"}},
     "looks/box_plain.json: /shapes/0/color: ",
     "no colour named \"wood\"; its colours are \"oak\""},
    {"colour name that is no id",
     {{"looks/box_plain.json",
       R"({"colors": {"Dark Oak": "#A47148"}, "shapes": [{"kind": "Box", "size": [1, 1, 1]}]})"}},
     "looks/box_plain.json: /colors/Dark Oak: ",
     "colour name \"Dark Oak\" is not a lowercase_snake id"},
    {"furniture look without shapes",
     {{"looks/box_plain.json", R"({"shapes": []})"}},
     "looks/box_plain.json: /shapes: ",
     "a furniture look needs at least one shape"},
    {"furniture look in a room's part",
     {{"looks/box_plain.json",
       R"({"shapes": [{"kind": "Box", "size": [1, 1, 1], "subMesh": 4}]})"}},
     "looks/box_plain.json: /shapes/0/subMesh: ",
     "a furniture look is drawn with one material, so every subMesh is 0"},
    {"room's look part out of range",
     {{"looks/room_cube.json",
       ContentDirectory::RoomLookFile(R"({"kind": "Box", "size": [1, 1, 1], "subMesh": 6})")}},
     "looks/room_cube.json: /shapes/0/subMesh: ",
     "a room's part is from 0 to 5"},
    {"room's look missing a material",
     {{"looks/room_cube.json",
       R"({"floorMaterial": "f", "leftWallMaterial": "l", "rightWallMaterial": "r",
           "skirtingMaterial": "s", "shapes": []})"}},
     "looks/room_cube.json: /windowMaterial: ",
     "missing field"},
    {"room's look with an unknown material",
     {{"looks/room_cube.json",
       R"({"floorMaterial": "f", "leftWallMaterial": "l", "rightWallMaterial": "r",
           "skirtingMaterial": "s", "windowMaterial": "glass", "shapes": []})"}},
     "looks/room_cube.json: /windowMaterial: ",
     "unknown material \"glass\" (not in materials.json)"},
    {"room's floor that cannot be painted",
     {{"looks/room_cube.json",
       R"({"floorMaterial": "s", "leftWallMaterial": "l", "rightWallMaterial": "r",
           "skirtingMaterial": "s", "windowMaterial": "w", "shapes": []})"}},
     "looks/room_cube.json: /floorMaterial: ",
     "material \"s\" is drawn with \"Lit\"; floors and walls need a RoomSurface material"},
    {"look made from an unknown look",
     {{"looks/box_oak.json", R"({"extends": "crate"})"}},
     "looks/box_oak.json: /extends: ",
     "unknown look \"crate\" (no file looks/crate.json)"},
    {"look changing a colour its look lacks",
     {{"looks/box_plain.json",
       R"({"colors": {"oak": "#A47148"},
           "shapes": [{"kind": "Box", "size": [1, 1, 1], "color": "oak"}]})"},
      {"looks/box_dark.json", R"({"extends": "box_plain", "colors": {"walnut": "#5D4037"}})"}},
     "looks/box_dark.json: /colors/walnut: ",
     "look \"box_plain\" has no colour \"walnut\"; its colours are \"oak\""},
    {"look made from a look made from another",
     {{"looks/box_dark.json", R"({"extends": "box_plain"})"},
      {"looks/box_darker.json", R"({"extends": "box_dark"})"}},
     "looks/box_darker.json: /extends: ",
     "look \"box_dark\" is made from another look itself"},
    {"look made from another with shapes of its own",
     {{"looks/box_dark.json",
       R"({"extends": "box_plain", "shapes": [{"kind": "Box", "size": [1, 1, 1]}]})"}},
     "looks/box_dark.json: /shapes: ",
     "unknown field"},
    {"design with an unknown material",
     {{"designs.json",
       R"({"roomDesigns": [{"designName": "Default", "floorMaterial": "parquet",
           "leftWallMaterial": "l", "rightWallMaterial": "r", "skirtingMaterial": "s",
           "windowMaterial": "w"}]})"}},
     "designs.json: /roomDesigns/0/floorMaterial: ",
     "unknown material \"parquet\" (not in materials.json)"},
    {"design wall that cannot be painted",
     {{"designs.json",
       R"({"roomDesigns": [{"designName": "Default", "floorMaterial": "f",
           "leftWallMaterial": "w", "rightWallMaterial": "r", "skirtingMaterial": "s",
           "windowMaterial": "w"}]})"}},
     "designs.json: /roomDesigns/0/leftWallMaterial: ",
     "material \"w\" is drawn with \"Lit\""},
    {"unknown shader",
     {{"materials.json", ContentDirectory::MaterialsFile(R"(, "x": {"shader": "Unlit"})")}},
     "materials.json: /materials/x/shader: ",
     "unknown shader \"Unlit\"; expected Lit or RoomSurface"},
    {"paint base on a plain material",
     {{"materials.json",
       ContentDirectory::MaterialsFile(R"(, "x": {"shader": "Lit", "baseColor": "#FFFFFF"})")}},
     "materials.json: /materials/x/baseColor: ",
     "only a RoomSurface material has a baseColor"},
    {"painted material without its base",
     {{"materials.json", ContentDirectory::MaterialsFile(R"(, "x": {"shader": "RoomSurface"})")}},
     "materials.json: /materials/x/baseColor: ",
     "missing field"},
    {"unknown pattern",
     {{"materials.json",
       ContentDirectory::MaterialsFile(
           R"(, "x": {"shader": "RoomSurface", "baseColor": "#FFFFFF", "pattern": "Waves"})")}},
     "materials.json: /materials/x/pattern: ",
     "unknown pattern \"Waves\"; expected Planks, Tiles, Stripes, Dots or Checks"},
    {"pattern scale not above 0",
     {{"materials.json",
       ContentDirectory::MaterialsFile(
           R"(, "x": {"shader": "RoomSurface", "baseColor": "#FFFFFF", "patternScale": 0})")}},
     "materials.json: /materials/x/patternScale: ",
     "must be above 0"},
    {"material id that is no id",
     {{"materials.json", ContentDirectory::MaterialsFile(R"(, "Oak Floor": {"shader": "Lit"})")}},
     "materials.json: /materials/Oak Floor: ",
     "material id \"Oak Floor\" is not a lowercase_snake id"},
    {"materials missing, reported once for all that use them",
     {{"materials.json", std::nullopt}},
     "materials.json: /: ",
     "file not found"},
};

// Checks both that a fault is found and that it sets off nothing else. A row fails when the loader
// says nothing, names another place, or adds a second line for something that merely depends on
// the broken file.
TEST(ContentLoader, EachFaultGivesExactlyItsOwnErrorLine) {
    {
        // The unchanged pack is tried first, in a scope of its own so that its directory is gone
        // before the loop starts. The assertion ends the test here if the pack has an error, since
        // that error would turn up in the rows too and hide what they are about.
        const ContentDirectory valid;
        ASSERT_THAT(ContentLoader::Load(valid.Path()).errors, IsEmpty()) << "the base pack";
    }
    for (const FaultCase& fault : kFaultCases) {
        // A new directory for each row, so that no change is carried over into the next one.
        const ContentDirectory content;
        // The files are written in the order of the row. An entry without text deletes its file,
        // which is how the rows for the missing designs.json and materials.json work.
        for (const auto& [file, text] : fault.files) content.Write(file, text);
        const ContentLoader::Result result = ContentLoader::Load(content.Path());
        // ElementsAre with one matcher also fixes the number of lines at one. The start is
        // anchored, so the right message at the wrong file or pointer fails as well.
        EXPECT_THAT(result.errors,
                    ElementsAre(AllOf(StartsWith(fault.fileAndPointer), HasSubstr(fault.message))))
            << fault.name;
    }
}

// Puts values exactly on their limits and expects no error at all. The rows above hold the other
// side of several of these: a room side of 17, a name of 65 characters and a cost of 1000001 are
// refused. Together they would show a comparison that is off by one in either direction.
TEST(ContentLoader, EveryLimitIsInclusive) {
    const ContentDirectory content;
    // The smallest cell size together with the largest room sides. This room has to be the big
    // one, because the 16 cells long box below must fit it.
    content.Write("rooms/cube.json",
                  R"({"roomPrefab": "room_cube", "cellSize": 0.1, "roomSize": [16, 16, 16]})");
    // The largest cell size. The sides are well under 16, so the long box would not fit here; that
    // is fine as long as no level puts it in this room.
    content.Write("rooms/hall.json",
                  R"({"roomPrefab": "room_hall", "cellSize": 2, "roomSize": [7, 4, 7]})");
    // The longest side an item may have. An item must fit its room both ways round, and 16x1x1 as
    // well as 1x1x16 goes into the 16x16x16 cube.
    content.Write("items/box.json",
                  R"({"itemName": "Box", "gridSize": [16, 1, 1], "canPlaceOptions": ["Floor"],
                      "itemsSets": [{"setName": "Plain", "itemPrefab": "box_plain"}]})");
    // Levels b and c use the hall in the base pack. Left there they would each report that a box
    // of 16 does not fit a room of 7, so both move to the cube, where level_a already is.
    content.Write("levels/level_b.json",
                  R"({"levelName": "B", "roomData": "cube", "dataSetOne": "one_box"})");
    content.Write("levels/level_c.json",
                  R"({"levelName": "C", "roomData": "cube", "dataSetOne": "one_box"})");
    // Two opposite corners of the storage platform. The first position has x and y at their lowest
    // and z at its highest, the second has each the other way round, so both ends of all three
    // ranges are tried. There are two items because each one needs a position.
    content.Write("levelsets/one_box.json",
                  R"({"items": [{"itemData": "box"}, {"itemData": "box"}],
                      "localPositionsOnStorage": [[-1.3, 0, 1.3], [1.3, 1, -1.3]]})");
    // 64 characters of two bytes each.
    std::string name;
    for (int i = 0; i < 64; ++i) name += "\u00e9";
    // The limit on a name counts characters, not bytes. This one has 64 characters but 128 bytes
    // in UTF-8, so a check on the byte length would refuse it, though plain ASCII names would not
    // show the difference. The reward sits on its cap in the same file.
    content.Write("levels/level_a.json", R"({"levelName": ")" + name +
                                             R"(", "reward": 1000000, "roomData": "cube",
                                                  "dataSetOne": "one_box"})");
    // The highest cost that is let through; one more is a row of the fault table.
    content.Write("designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "cost": 1000000)"));
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    EXPECT_THAT(result.errors, IsEmpty());
    // Asserted before the lookup below, because at() throws when the key is missing and the test
    // would then end in an exception instead of a plain failure.
    ASSERT_TRUE(result.database.levels.contains("level_a"));
    // size() counts bytes, so 128 means that all 64 characters came through and nothing was cut
    // off or replaced.
    EXPECT_EQ(result.database.levels.at("level_a")->LevelName().size(), 128u);
}

// The loader must not stop at the first fault it meets, neither within a file nor between files,
// so that an author sees the whole list after one run. Two files are broken here, one of them in
// several ways.
TEST(ContentLoader, ReportsEveryProblemOfEveryFileInOneRun) {
    const ContentDirectory content;
    // The small s in "cellsize" makes two errors out of one slip: the key as written is unknown,
    // and the field it was meant to be is missing. The 0 in roomSize is a third fault, found even
    // though the file already has the other two.
    content.Write("rooms/hall.json",
                  R"({"roomPrefab": "room_hall", "cellsize": 1, "roomSize": [3, 3, 0]})");
    // A second broken file, read after the room, with a string where an integer belongs.
    content.Write("designs.json", ContentDirectory::DesignsFile(kDesign + R"(, "cost": "cheap")"));
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // ElementsAre also checks the order. The room's lines come before those of the designs, and
    // within the room the unknown key comes first, then the missing field, then the bad size.
    // Levels b and c use this hall and still add no lines. The line on the size is matched by its
    // start alone, so the rest of its wording is left open.
    EXPECT_THAT(
        result.errors,
        ElementsAre("rooms/hall.json: /cellsize: unknown field; did you mean \"cellSize\"?",
                    "rooms/hall.json: /cellSize: missing field",
                    StartsWith("rooms/hall.json: /roomSize: every size must be at least 1"),
                    "designs.json: /roomDesigns/0/cost: expected an integer, found string"));
}

// Errors stop where the fault is. Something that refers to a broken asset is dropped without a
// word, because its own file is right and a line about it would only distract from the real cause.
// The database can still be used for the rest, so a caller has to look at the errors to know
// whether it is complete.
TEST(ContentLoader, ABrokenAssetIsReportedOnceAndLeftOutWithEverythingUsingIt) {
    const ContentDirectory content;
    // Valid JSON with one required field left out. The file exists, so references to "hall" name a
    // known room that failed to load, which is a different case from a room that no file
    // describes.
    content.Write("rooms/hall.json", R"({"roomPrefab": "room_hall", "cellSize": 1})");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // Levels b and c use the hall, and the list uses them: no further lines for those.
    EXPECT_THAT(result.errors, ElementsAre("rooms/hall.json: /roomSize: missing field"));
    const ContentDatabase& database = result.database;
    // A room with a missing field is not stored half filled; its key is absent altogether.
    EXPECT_FALSE(database.rooms.contains("hall"));
    // Level a uses the cube and so survives. Levels b and c would have no room to refer to, and
    // each is left out as a whole instead of being kept with a null room.
    EXPECT_TRUE(database.levels.contains("level_a"));
    EXPECT_FALSE(database.levels.contains("level_b"));
    EXPECT_FALSE(database.levels.contains("level_c"));
    // The list keeps the level that loaded, so that it can still be proven; the places of the
    // others stay empty.
    EXPECT_THAT(database.levelList->Levels(),
                ElementsAre(database.levels.at("level_a"), nullptr, nullptr));
    // The designs do not depend on any room, so they must be untouched by this.
    EXPECT_EQ(database.roomDesigns->AllRoomDesigns().size(), 1u);
}

// Differs from the test before in that the list itself is wrong here. No file exists for the id,
// so nothing else would report it and the list has to do so at the entry's own index.
TEST(ContentLoader, AnUnknownLevelInTheListIsReportedAndTheOthersKept) {
    const ContentDirectory content;
    // The unknown id stands in the middle, so a loader that gave up at the first bad entry would
    // lose level_c after it. The file of level_b is still valid and is simply not listed.
    content.Write("level_list.json", R"({"levels": ["level_a", "level_z", "level_c"]})");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    EXPECT_THAT(result.errors, ElementsAre("level_list.json: /levels/1: unknown level \"level_z\" "
                                           "(no file levels/level_z.json)"));
    const ContentDatabase& database = result.database;
    // The bad entry leaves a null in its place, so the third level stays at index 2 and the list
    // still has its full length of 3. Code that walks the levels after a failed load has to expect
    // such nulls.
    EXPECT_THAT(database.levelList->Levels(),
                ElementsAre(database.levels.at("level_a"), nullptr, database.levels.at("level_c")));
}

// Follows one fault along a chain of references: box_plain is broken, box_dark extends it, the
// item uses box_dark, and the level set uses the item. All four must go, with one line for the
// first of them.
TEST(ContentLoader, ABrokenLookTakesTheLooksMadeFromItAndWhatUsesThemAlong) {
    const ContentDirectory content;
    // The box has no size, the single fault in this pack.
    content.Write("looks/box_plain.json", R"({"shapes": [{"kind": "Box"}]})");
    // Correct in itself. Its shapes come from box_plain, so without that look it has nothing to be
    // made of.
    content.Write("looks/box_dark.json", R"({"extends": "box_plain"})");
    // The item names only the variant, so it depends on the broken look through one step in
    // between. That proves that the loss is passed on and not just looked for in direct users.
    content.Write("items/box.json",
                  R"({"itemName": "Box", "gridSize": [1, 1, 1], "canPlaceOptions": ["Floor"],
                      "itemsSets": [{"setName": "Dark", "itemPrefab": "box_dark"}]})");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // One line for the whole chain. The levels of the base pack use the level set too, and they
    // add none either.
    EXPECT_THAT(result.errors, ElementsAre("looks/box_plain.json: /shapes/0/size: missing field"));
    const ContentDatabase& database = result.database;
    EXPECT_FALSE(database.looks.contains("box_plain"));
    EXPECT_FALSE(database.looks.contains("box_dark"));
    EXPECT_FALSE(database.items.contains("box"));
    EXPECT_FALSE(database.levelSets.contains("one_box"));
    // Looks and rooms outside the chain stay, which shows that one broken look does not throw away
    // its whole kind.
    EXPECT_TRUE(database.looks.contains("room_cube"));
    EXPECT_TRUE(database.rooms.contains("cube"));
}

// Two sizes of the same problem: no content directory at all, and a directory that lacks one of
// its folders. Neither may throw, because the result is meant to carry the errors.
TEST(ContentLoader, MissingDirectoryAndFoldersAreReported) {
    const ContentLoader::Result missing =
        ContentLoader::Load(std::filesystem::temp_directory_path() / "nook-no-such-content");
    // A single line for everything. With no directory to read, complaints about each missing file
    // would add nothing.
    EXPECT_THAT(missing.errors, ElementsAre(HasSubstr("content directory not found")));

    const ContentDirectory content;
    // Removes the folder with the file in it, so the id "one_box" is no longer known to anyone.
    std::filesystem::remove_all(content.Path() / "levelsets");
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // The line names the folder in the place where others name a file, with "/" as the pointer.
    // Contains is used because further lines are expected beside it.
    EXPECT_THAT(result.errors, Contains("levelsets: /: folder not found"));
    // Unlike a level set that failed to load, one that no file describes is reported by the levels
    // that name it. Here the missing folder is therefore followed by lines from its users.
    EXPECT_THAT(result.errors,
                Contains(StartsWith("levels/level_a.json: /dataSetOne: unknown level set")));
}

// Both extra files hold text that is no JSON, so reading either of them would give a parse error,
// and the empty error list proves that they were passed over.
TEST(ContentLoader, HiddenFilesAndSubfoldersAreLeftAlone) {
    const ContentDirectory content;
    // The leading dot makes the difference. A visible file with a wrong extension is an error, as
    // the row with "items/box.jsn" shows.
    content.Write("items/.box.json.swp", "not json");
    // Its name is a good id with the right extension, so only its place in a subfolder keeps it
    // out. Write creates that subfolder on the way.
    content.Write("items/drafts/chair.json", "not json either");
    EXPECT_THAT(ContentLoader::Load(content.Path()).errors, IsEmpty());
}

// Loads the base pack as it is and looks at two things: the ids in the files have become
// references to loaded objects, and optional fields that were left out have their default values.
// A change of a default in the loader shows up here.
TEST(ContentLoader, CleanPackResolvesReferencesAndAppliesDefaults) {
    const ContentDirectory content;
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // An assertion, because the lookups below throw when an asset is absent, and the error list
    // tells more about the cause.
    ASSERT_THAT(result.errors, IsEmpty());
    const ContentDatabase& database = result.database;

    const ItemData& box = *database.items.at("box");
    EXPECT_EQ(box.ItemName(), "Box");
    // The three numbers of the array are x, y and z in that order; with 1x1x1 a swap would not
    // show, so the next test uses unequal sizes.
    EXPECT_EQ(box.GridSize(), engine::Vector3Int(1, 1, 1));
    EXPECT_EQ(box.CanPlaceOptions(), CanPlaceOptions::Floor);
    // The item file mentions neither of these two flags, so both default to true. An item that
    // wants the opposite has to say so.
    EXPECT_TRUE(box.PositionNearRightWall());
    EXPECT_TRUE(box.RotateDirectionForward());
    EXPECT_THAT(box.Holes(), IsEmpty());
    // The third value is the preview, which the file does not give; it stays empty rather than
    // being derived from the prefab's name.
    EXPECT_THAT(box.ItemsSets(), ElementsAre(ItemsSet{"Plain", "box_plain", ""}));
    EXPECT_FALSE(box.Covering());

    const LevelData& levelA = *database.levels.at("level_a");
    EXPECT_EQ(levelA.LevelName(), "A");
    // A level without a reward gives 0; a negative one would be an error.
    EXPECT_EQ(levelA.Reward(), 0);
    // The light's direction for a level that sets none, an angle for each axis. It is not zero, so
    // leaving the field out differs from writing [0, 0, 0].
    EXPECT_EQ(levelA.LightRotation(), engine::Vector3(90.0f, 0.0f, -90.0f));
    // These lines compare references, not contents: the level must point to the very object in the
    // database, not to a copy that looks the same. The same goes for the level set and for the
    // item inside it.
    EXPECT_EQ(levelA.RoomData(), database.rooms.at("cube"));
    EXPECT_EQ(levelA.DataSetOne(), database.levelSets.at("one_box"));
    EXPECT_EQ(levelA.DataSetOne()->Items().at(0).ItemData, database.items.at("box"));
    // No set was chosen for this item, and the name stays empty. The loader does not fill in
    // "Plain", though it is the item's one set, so users of the level set must handle an empty
    // name.
    EXPECT_EQ(levelA.DataSetOne()->Items().at(0).SetName, "");

    // Asserted, since the next line uses an index that is unchecked. The list keeps the order of
    // the file, so level_c is at index 2.
    ASSERT_EQ(database.levelList->Levels().size(), 3u);
    EXPECT_EQ(database.levelList->Levels()[2], database.levels.at("level_c"));

    const RoomData& cube = *database.rooms.at("cube");
    // Without this flag a room needs no background colour; with it the colour is required, as a
    // row of the fault table shows.
    EXPECT_FALSE(cube.IsSpecialRoom());
    EXPECT_EQ(cube.RoomPrefab(), "room_cube");
    EXPECT_FLOAT_EQ(cube.CellSize(), 1.0f);
    EXPECT_THAT(cube.InitialInvisibleObjects(), IsEmpty());

    const RoomDesign& design = database.roomDesigns->AllRoomDesigns().at(0);
    // A design that states no cost is not free: it costs 1000. A free one has to give 0
    // explicitly, which the next test does.
    EXPECT_EQ(design.Cost, 1000);
    // A colour that is left out becomes a default Color and is no error.
    EXPECT_EQ(design.WallRollerColor, engine::Color{});
    // Materials are kept as ids, not as references, so whoever draws a design has to look them up
    // among the database's materials.
    EXPECT_EQ(design.FloorMaterial, "f");
    EXPECT_EQ(design.WindowMaterial, "w");
}

// The counterpart of the test for defaults: optional fields are given here with values that differ
// from their defaults, so a field that is read from the wrong key or not at all is noticed. Values
// of the same type within one file mostly differ too, which brings a swap to light.
TEST(ContentLoader, ReadsEveryAuthoredValue) {
    const ContentDirectory content;
    // Three shapes that cover the ways to state a colour: two by a name from the look's own table
    // and one as a literal. The radius is allowed because the first is a RoundedBox, and the
    // segments because the second is a Cylinder; on a Box both would be errors.
    content.Write("looks/sofa_modern.json",
                  R"({"colors": {"fabric": "#FF0000", "legs": "#000000"},
                      "shapes": [{"kind": "RoundedBox", "position": [0, 0.3, 0.1],
                                  "rotation": [0, 90, 0], "size": [1.8, 0.4, 0.8],
                                  "color": "fabric", "radius": 0.1},
                                 {"kind": "Cylinder", "size": [0.1, 0.2, 0.1], "color": "legs",
                                  "segments": 8},
                                 {"kind": "Sphere", "size": [0.2, 0.2, 0.2], "color": "#00FF00"}]})");
    // A variant may recolour the names that its base has and nothing more. It changes the fabric
    // and does not mention the legs, so the test can check both what is replaced and what is
    // inherited.
    content.Write("looks/sofa_norse.json",
                  R"({"extends": "sofa_modern", "colors": {"fabric": "#0000FF"}})");
    // The new materials are added after the five of the base pack, which the other files go on
    // using. In "oak" the base is red and the colour green, so that mixing up the two fields
    // cannot pass.
    content.Write("materials.json",
                  ContentDirectory::MaterialsFile(
                      R"(, "oak": {"shader": "RoomSurface", "baseColor": "#FF0000",
                                   "color": "#00FF00", "pattern": "Planks", "patternScale": 2.5},
                         "trim": {"shader": "Lit", "color": "#0000FF"})"));
    // The floor needs a RoomSurface material, which "oak" is. Skirting is free of that rule, so
    // "trim" may be Lit. The box is given to part 4, which a furniture look could not do, since
    // its shapes must all be in part 0.
    content.Write("looks/room_hall.json",
                  R"({"floorMaterial": "oak", "leftWallMaterial": "l", "rightWallMaterial": "r",
                      "skirtingMaterial": "trim", "windowMaterial": "w",
                      "shapes": [{"kind": "Box", "size": [0.1, 2, 1], "subMesh": 4}]})");
    // The file keeps its name, so the id stays "box" although the item is now called "Corner
    // Sofa", and the level set finds it as before. A hole needs a flipped one beside it, as the
    // counts must match. The item is 2x1x2, which fits the 2x2x2 cube of level_a both ways round.
    content.Write("items/box.json",
                  R"({"itemName": "Corner Sofa", "gridSize": [2, 1, 2],
                      "canPlaceOptions": ["Floor", "LeftWall"], "positionNearRightWall": false,
                      "rotateDirectionForward": false, "holes": [[0, 0, 0]],
                      "flippedHoles": [[0, 0, -1]],
                      "itemsSets": [{"setName": "Modern", "itemPrefab": "sofa_modern",
                                     "itemPreview": "sofa_modern_icon"},
                                    {"setName": "Norse", "itemPrefab": "sofa_norse"}]})");
    // A covering must lie on the floor alone and be 1 high, and 2x1x3 meets both. No level set
    // uses this item, so it need not fit into any room, and it is loaded all the same.
    content.Write("items/rug.json",
                  R"({"itemName": "Rug", "gridSize": [2, 1, 3], "canPlaceOptions": ["Floor"],
                      "covering": true,
                      "itemsSets": [{"setName": "Plain", "itemPrefab": "sofa_modern"}]})");
    // The set is written "norse" while the item calls it "Norse"; the match ignores case, so this
    // is no error. There are two positions for one item, which is allowed too: too few are
    // refused, spare ones are kept.
    content.Write("levelsets/one_box.json",
                  R"({"items": [{"itemData": "box", "setName": "norse", "itemPreview": "icon"}],
                      "localPositionsOnStorage": [[0.5, 0, -0.25], [1, 0.5, -1.25]],
                      "levelSetIcon": "set_icon", "levelPreviewPrefab": "set_preview"})");
    // The eight digits of the colour include alpha. The three cells of the fixed objects are all
    // different and lie inside 3x3x4, as they must, since an index starts at 0 and two objects may
    // not share a cell.
    content.Write("rooms/hall.json",
                  R"({"isSpecialRoom": true, "specialRoomBackgroundColor": "#3B2A4A80",
                      "roomPrefab": "room_hall", "cellSize": 0.5, "roomSize": [3, 3, 4],
                      "initialInvisibleObjects": [
                        {"hasVolume": true, "gridIndexes": [[0, 0, 1], [0, 0, 2]]},
                        {"hasVolume": false, "gridIndexes": [[0, 1, 1]]}]})");
    // The level uses both rewritten files, the hall and the level set, so its own check of items
    // against the room's free cells runs on the new values.
    content.Write("levels/level_b.json",
                  R"({"levelName": "B", "reward": 120, "lightRotation": [40, 30, -70],
                      "roomData": "hall", "dataSetOne": "one_box"})");
    // The three colours are pure red, green and blue, one for each field, so that any swap of the
    // fields would show.
    content.Write("designs.json",
                  ContentDirectory::DesignsFile(
                      R"("designName": "Default", "cost": 0, "wallRollerColor": "#FF0000",
                         "floorRollerColor": "#00FF00", "backgroundColor": "#0000FF")"));
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    // Everything above has to be valid at once. If a rule of the loader becomes stricter, this is
    // the line that fails, and it prints the errors that say which file to adapt.
    ASSERT_THAT(result.errors, IsEmpty());
    const ContentDatabase& database = result.database;

    const ItemData& sofa = *database.items.at("box");
    EXPECT_EQ(sofa.GridSize(), engine::Vector3Int(2, 1, 2));
    // The surfaces are flags that are joined with a bitwise or, so the two entries of the array
    // end up in one value, whatever their order.
    EXPECT_EQ(sofa.CanPlaceOptions(), CanPlaceOptions::Floor | CanPlaceOptions::LeftWall);
    EXPECT_FALSE(sofa.PositionNearRightWall());
    EXPECT_FALSE(sofa.RotateDirectionForward());
    // The plain and the flipped holes are stored just as they were written. The loader does not
    // work out one from the other, and the two differ here so that a mix-up shows.
    EXPECT_THAT(sofa.Holes(), ElementsAre(engine::Vector3Int(0, 0, 0)));
    EXPECT_THAT(sofa.FlippedHoles(), ElementsAre(engine::Vector3Int(0, 0, -1)));
    // Sets keep the order of the file. The second has no preview, so its field is empty and does
    // not take over that of the first.
    EXPECT_THAT(sofa.ItemsSets(), ElementsAre(ItemsSet{"Modern", "sofa_modern", "sofa_modern_icon"},
                                              ItemsSet{"Norse", "sofa_norse", ""}));
    EXPECT_FALSE(sofa.Covering());
    // The flag is read for each item: the rug has it and the sofa, which says nothing of it, does
    // not.
    EXPECT_TRUE(database.items.at("rug")->Covering());

    const LevelsSetData& set = *database.levelSets.at("one_box");
    // The spelling of the level set is kept and not replaced by that of the item. Whoever looks up
    // the set by this name later has to ignore case as well.
    EXPECT_EQ(set.Items().at(0).SetName, "norse");
    EXPECT_EQ(set.Items().at(0).ItemPreview, "icon");
    // Both positions are there although the set has one item, so the number of positions must not
    // be used as the number of items.
    EXPECT_THAT(set.LocalPositionsOnStorage(), ElementsAre(engine::Vector3(0.5f, 0.0f, -0.25f),
                                                           engine::Vector3(1.0f, 0.5f, -1.25f)));
    EXPECT_EQ(set.LevelSetIcon(), "set_icon");
    EXPECT_EQ(set.LevelPreviewPrefab(), "set_preview");

    const RoomData& hall = *database.rooms.at("hall");
    EXPECT_TRUE(hall.IsSpecialRoom());
    // Each pair of hex digits is divided by 255: 3B is 59, 2A is 42, 4A is 74, and the alpha 80 is
    // 128, which gives about 0.5.
    EXPECT_EQ(hall.SpecialRoomBackgroundColor(),
              (engine::Color{59.0f / 255.0f, 42.0f / 255.0f, 74.0f / 255.0f, 128.0f / 255.0f}));
    EXPECT_EQ(hall.RoomSize(), engine::Vector3Int(3, 3, 4));
    // Cells stay grouped under their object, together with the flag for its volume, and both
    // levels keep the order of the file.
    EXPECT_THAT(hall.InitialInvisibleObjects(),
                ElementsAre(InitialObject{true, {{0, 0, 1}, {0, 0, 2}}},
                            InitialObject{false, {{0, 1, 1}}}));

    const LevelData& levelB = *database.levels.at("level_b");
    EXPECT_EQ(levelB.Reward(), 120);
    // Given angles replace the default as a whole, and a negative one is accepted.
    EXPECT_EQ(levelB.LightRotation(), engine::Vector3(40.0f, 30.0f, -70.0f));

    const Look& modern = *database.looks.at("sofa_modern");
    // What kind a look is follows from its file: this one names no materials for the parts of a
    // room.
    EXPECT_FALSE(modern.IsRoomLook());
    // The shapes are reached by index from here on, so a wrong count has to end the test first.
    ASSERT_EQ(modern.Shapes().size(), 3u);
    const engine::MeshShape& seat = modern.Shapes()[0];
    EXPECT_EQ(seat.kind, engine::MeshShape::Kind::RoundedBox);
    EXPECT_EQ(seat.position, engine::Vector3(0.0f, 0.3f, 0.1f));
    EXPECT_EQ(seat.rotation, engine::Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(seat.size, engine::Vector3(1.8f, 0.4f, 0.8f));
    // The name "fabric" is already resolved to its colour, so users of a look need not know the
    // table of names. Six digits leave alpha at 1.
    EXPECT_EQ(seat.color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(seat.radius, 0.1f);
    EXPECT_EQ(modern.Shapes()[1].segments, 8);
    // A literal colour passes through without needing an entry in the table.
    EXPECT_EQ(modern.Shapes()[2].color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // The variant has the same shapes with its own fabric; what it leaves alone stays.
    const Look& norse = *database.looks.at("sofa_norse");
    ASSERT_EQ(norse.Shapes().size(), 3u);
    // The first shape used "fabric" and turns blue. Its size is compared with that of the base
    // look, since a variant takes over the geometry unchanged.
    EXPECT_EQ(norse.Shapes()[0].color, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(norse.Shapes()[0].size, seat.size);
    // The name "legs" was not overridden and keeps the base look's black. The third shape has a
    // literal colour, which no name refers to, so the variant cannot change it and it equals the
    // base look's.
    EXPECT_EQ(norse.Shapes()[1].color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(norse.Shapes()[2].color, modern.Shapes()[2].color);

    const Look& hallLook = *database.looks.at("room_hall");
    // The five ids stand in the order floor, left wall, right wall, skirting and window.
    EXPECT_EQ(hallLook.SurfaceMaterials(), (RoomSurfaceMaterials{"oak", "l", "r", "trim", "w"}));
    // Ties the number in the file to the enum: 4 has to be the window part. Renumbering LookPart
    // would change the meaning of each room look already written, and this line would fail.
    EXPECT_EQ(hallLook.Shapes().at(0).subMesh, static_cast<int>(LookPart::Window));
    // The colour comes before the base colour in this struct, so green stands first here although
    // the file gives the red base first.
    EXPECT_EQ(*database.materials.at("oak"), (MaterialData{"RoomSurface",
                                                           {0.0f, 1.0f, 0.0f, 1.0f},
                                                           {1.0f, 0.0f, 0.0f, 1.0f},
                                                           SurfacePattern::Planks,
                                                           2.5f}));
    EXPECT_EQ(database.materials.at("trim")->ShaderName, "Lit");
    EXPECT_EQ(database.materials.at("trim")->Color, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));

    const RoomDesign& design = database.roomDesigns->AllRoomDesigns().at(0);
    // A cost of 0 must be told apart from a missing one, which would give 1000.
    EXPECT_EQ(design.Cost, 0);
    EXPECT_EQ(design.WallRollerColor, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(design.FloorRollerColor, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(design.BackgroundColor, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace game
