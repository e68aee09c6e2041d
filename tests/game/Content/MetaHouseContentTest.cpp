/*
 * Tests how the house file and its room files are checked and turned into room prefabs. Most of
 * the work is a table of faults: a valid pack is written to a directory, one fault is laid over
 * it, the content loader runs first, and its database is handed to the house check and the house
 * loader. The remaining tests follow authored numbers into instantiated objects, see that faults
 * already reported elsewhere are not reported again, and measure the shipped house. The order
 * matters throughout, since designs and looks named by a room are resolved against the database
 * loaded before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/Content/ContentLoader.h"
#include "game/Content/MetaHouseContent.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ContentDirectory.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using engine::Vector3;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Handed to the loader and read back from an instantiated room, to show that the layer is passed
// through.
constexpr int kRoomLayer = 14;

// One decoration of the base pack's box for each level from 1 to 6, the first at `first`.
std::string Decorations(const std::string& first) {
    // With a first entry at level 1, every level has something new, which the check demands.
    // `first` lands at index 0, so a faulty one is reported under /decorations/0. It may also hold
    // two entries joined by a comma, as the case for level 7 does, and then the second is at index
    // 1.
    std::string text = "[" + first;
    for (int level = 2; level <= 6; ++level) {
        text += R"(, {"look": "box_plain", "position": [0, 0, 0], "minLevel": )" +
                std::to_string(level) + "}";
    }
    return text + "]";
}

// The position is in cells, not in world units: at a cell size of 0.25 it becomes (0.25, 0,
// 0.375).
const std::string kFirstDecoration =
    R"({"look": "box_plain", "position": [1, 0, 1.5], "turn": 180, "minLevel": 1})";

// The text is joined without any checking, so a case can put in repeated keys or numbers out of
// range. `fields` must not be empty or end in a comma, or the file would fail as bad JSON instead
// of for the fault under test.
std::string RoomFile(const std::string& fields, const std::string& decorations) {
    return "{" + fields + R"(, "decorations": )" + decorations + "}";
}

// In world units this room is 2 wide, 1.5 high and 2 deep. Decorations may stand from -2 to 2
// cells in x, because positions are counted from the middle of the floor.
const std::string kRoomFields =
    R"("designName": "Default", "cellSize": 0.5, "roomSize": [4, 3, 4])";

// The base content pack with a house of one room, "den".
class MetaContentDirectory : public ContentDirectory {
public:
    // The room is written as well as listed, because the check complains both about a listed room
    // with no file and about a room file that is not listed.
    MetaContentDirectory() {
        Write("meta/house.json", R"({"rooms": ["den"]})");
        Write("meta/rooms/den.json", RoomFile(kRoomFields, Decorations(kFirstDecoration)));
    }
};

// Loads the content again on each call, so files written since the last call are taken into
// account. Errors of the content loader itself are dropped here; a test that cares about them must
// look at them separately.
std::vector<std::string> CheckPack(const ContentDirectory& content) {
    return MetaHouseContent::Check(content.Path(), ContentLoader::Load(content.Path()).database);
}

// One way to break the valid pack, with the single error line it must give.
struct FaultCase {
    const char* name;
    // Files written over the valid pack; no text deletes the file.
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    // The start of the expected line: the file, then the JSON pointer to the faulty value. For a
    // file that is missing or cannot be parsed the pointer is just "/".
    std::string fileAndPointer;
    // Only has to occur somewhere in the line, so a case may leave out a long or changeable
    // ending.
    std::string message;
    // Whether "den" still loads: faults outside its file and the house's leave it be.
    bool denLoads{false};
};

// Each case must cause one fault and no more, as the test accepts exactly one line. A case that
// removes den from the house therefore also deletes its file, or the unlisted file would give a
// second line.
const FaultCase kFaultCases[] = {
    {"house file missing",
     {{"meta/house.json", std::nullopt}},
     "meta/house.json: /: ",
     "file not found"},
    {"no rooms",
     {{"meta/rooms/den.json", std::nullopt}, {"meta/house.json", R"({"rooms": []})"}},
     "meta/house.json: /rooms: ",
     "the house needs at least one room"},
    {"unknown room",
     {{"meta/house.json", R"({"rooms": ["den", "attic"]})"}},
     "meta/house.json: /rooms/1: ",
     "unknown room \"attic\" (no file meta/rooms/attic.json)"},
    {"room listed twice",
     {{"meta/house.json", R"({"rooms": ["den", "den"]})"}},
     "meta/house.json: /rooms/1: ",
     "room \"den\" is already listed at /rooms/0"},
    {"room not listed",
     {{"meta/rooms/spare.json", RoomFile(kRoomFields, Decorations(kFirstDecoration))}},
     "meta/rooms/spare.json: /: ",
     "room \"spare\" is not listed in meta/house.json",
     true},
    {"unknown key in the house",
     {{"meta/house.json", R"({"rooms": ["den"], "room": "den"})"}},
     "meta/house.json: /room: ",
     "unknown field; did you mean \"rooms\"?"},
    {"misspelt extension",
     {{"meta/rooms/den.jsn", "{}"}},
     "meta/rooms/den.jsn: /: ",
     "not a .json file",
     true},
    {"bad JSON syntax",
     {{"meta/rooms/den.json", R"({"designName": "Default",, "cellSize": 0.5})"}},
     "meta/rooms/den.json: /: ",
     "parse error"},
    {"duplicate key",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields + R"(, "cellSize": 1)", Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /cellSize: ",
     "duplicate key"},
    {"unknown design",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Modern01", "cellSize": 0.5, "roomSize": [4, 3, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /designName: ",
     "unknown design \"Modern01\" (not in designs.json"},
    {"design named in the wrong case",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "default", "cellSize": 0.5, "roomSize": [4, 3, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /designName: ",
     "unknown design \"default\""},
    {"room size of zero",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 0.5, "roomSize": [4, 0, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /roomSize: ",
     "every size must be at least 1, found 4x0x4"},
    {"cell size of zero",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 0, "roomSize": [4, 3, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /cellSize: ",
     "must be from 0.1 to 2, found 0"},
    {"cell size too large",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 1e30, "roomSize": [4, 3, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /cellSize: ",
     "must be from 0.1 to 2, found 1e+30"},
    {"room too large",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 0.5, "roomSize": [60, 60, 60])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /roomSize: ",
     "every size must be at most 16, found 60x60x60"},
    {"number beyond a double",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 1e400, "roomSize": [4, 3, 4])",
                Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /cellSize: ",
     "number overflow parsing '1e400'"},
    {"missing room size",
     {{"meta/rooms/den.json",
       RoomFile(R"("designName": "Default", "cellSize": 0.5)", Decorations(kFirstDecoration))}},
     "meta/rooms/den.json: /roomSize: ",
     "missing field"},
    {"unknown key with a guess",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "box_plain", "position": [0, 0, 0],
                                             "turns": 90, "minLevel": 1})"))}},
     "meta/rooms/den.json: /decorations/0/turns: ",
     "unknown field; did you mean \"turn\"?"},
    {"unknown look",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "sofa", "position": [0, 0, 0],
                                             "minLevel": 1})"))}},
     "meta/rooms/den.json: /decorations/0/look: ",
     "unknown look \"sofa\" (no file looks/sofa.json)"},
    {"a room's look as a decoration",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "room_cube", "position": [0, 0, 0],
                                             "minLevel": 1})"))}},
     "meta/rooms/den.json: /decorations/0/look: ",
     "look \"room_cube\" is a room's look"},
    {"level below 1",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "box_plain", "position": [0, 0, 0],
                                             "minLevel": 0})"))}},
     "meta/rooms/den.json: /decorations/0/minLevel: ",
     "must be from 1 to 6, found 0"},
    {"level above 6",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(kFirstDecoration + R"(, {"look": "box_plain",
                                             "position": [0, 0, 0], "minLevel": 7})"))}},
     "meta/rooms/den.json: /decorations/1/minLevel: ",
     "must be from 1 to 6, found 7"},
    {"missing level",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "box_plain", "position": [0, 0, 0]})"))}},
     "meta/rooms/den.json: /decorations/0/minLevel: ",
     "missing field"},
    {"decoration outside the room",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, Decorations(R"({"look": "box_plain", "position": [2.5, 0, 0],
                                             "minLevel": 1})"))}},
     "meta/rooms/den.json: /decorations/0/position: ",
     "position (2.5, 0, 0) is outside the 4x3x4 room (x from -2 to 2"},
    {"an upgrade that shows nothing",
     {{"meta/rooms/den.json",
       RoomFile(kRoomFields, R"([{"look": "box_plain", "position": [0, 0, 0], "minLevel": 1},
                                 {"look": "box_plain", "position": [0, 0, 0], "minLevel": 2},
                                 {"look": "box_plain", "position": [0, 0, 0], "minLevel": 3},
                                 {"look": "box_plain", "position": [0, 0, 0], "minLevel": 5},
                                 {"look": "box_plain", "position": [0, 0, 0], "minLevel": 6}])")}},
     "meta/rooms/den.json: /decorations: ",
     "no decoration appears at level 4"},
};

class MetaHouseContentTest : public ::testing::Test {
protected:
    // Owns the scene in which the tests instantiate prefabs.
    engine::Application app;
};

TEST_F(MetaHouseContentTest, EachFaultGivesExactlyItsOwnErrorLineAndDropsTheRoom) {
    {
        // The unbroken pack has to pass first. Otherwise an error in it would turn up in every
        // case below and hide which fault was being tested.
        const MetaContentDirectory valid;
        ASSERT_THAT(ContentLoader::Load(valid.Path()).errors, IsEmpty()) << "the base pack";
        ASSERT_THAT(CheckPack(valid), IsEmpty()) << "the base house";
    }
    for (const FaultCase& fault : kFaultCases) {
        SCOPED_TRACE(fault.name);
        // A fresh pack for each case, so that no fault carries over into the next one.
        const MetaContentDirectory content;
        for (const auto& [file, text] : fault.files) content.Write(file, text);
        const ContentLoader::Result loaded = ContentLoader::Load(content.Path());
        // The faults lie in the house's files only, so the content loader must not notice them. If
        // it did, the line expected below could come from the wrong place.
        ASSERT_THAT(loaded.errors, IsEmpty());
        const std::vector<std::string> errors =
            MetaHouseContent::Check(content.Path(), loaded.database);
        // One matcher in the list means exactly one line, so follow-on errors fail too. In the
        // case "level below 1" the only entry for level 1 has minLevel 0, yet the check must not
        // add that nothing appears at level 1.
        EXPECT_THAT(errors,
                    ElementsAre(AllOf(StartsWith(fault.fileAndPointer), HasSubstr(fault.message))));
        const MetaHouseContent::Result result =
            MetaHouseContent::Load(content.Path(), loaded.database,
                                   std::make_shared<LookLibrary>(loaded.database), kRoomLayer);
        // Checking and loading must agree word for word, so a pack that passes the check also
        // loads without errors.
        EXPECT_EQ(result.errors, errors);
        // A fault in the house file costs every room, even when den's own file is fine: "unknown
        // room" expects 0 rooms. A stray file beside den costs nothing, so those cases expect 1.
        EXPECT_EQ(result.rooms.size(), fault.denLoads ? 1u : 0u);
    }
}

TEST_F(MetaHouseContentTest, RoomsReferringToBrokenContentAreLeftOutWithoutMoreLines) {
    const MetaContentDirectory content;
    // A look without shapes is an error for the content loader. The room that uses it is still
    // written correctly.
    content.Write("looks/box_plain.json", R"({"shapes": []})");
    const ContentLoader::Result loaded = ContentLoader::Load(content.Path());
    ASSERT_THAT(loaded.errors, ElementsAre(StartsWith("looks/box_plain.json: /shapes: ")));
    const MetaHouseContent::Result result =
        MetaHouseContent::Load(content.Path(), loaded.database,
                               std::make_shared<LookLibrary>(loaded.database), kRoomLayer);
    // The room is dropped silently, because the line about the look already names the cause.
    // Calling the look unknown as well would send the author to the wrong file.
    EXPECT_THAT(result.errors, IsEmpty());
    EXPECT_THAT(result.rooms, IsEmpty());

    // The broken look is still in place, so this load has both faults. With no designs to compare
    // against, the room's designName must not be called unknown.
    content.Write("designs.json", std::nullopt);
    const ContentLoader::Result noDesigns = ContentLoader::Load(content.Path());
    EXPECT_THAT(MetaHouseContent::Check(content.Path(), noDesigns.database), IsEmpty());
}

TEST_F(MetaHouseContentTest, HouseOrderAndAuthoredValuesReachTheRooms) {
    const MetaContentDirectory content;
    // The attic differs from den in both size and cell size, so mixing up the two files would show
    // in the numbers below.
    content.Write("meta/rooms/attic.json",
                  RoomFile(R"("designName": "Default", "cellSize": 0.25, "roomSize": [6, 4, 4])",
                           Decorations(kFirstDecoration)));
    // den comes first although attic is first by name, so a loader that went by file name would
    // fail.
    content.Write("meta/house.json", R"({"rooms": ["den", "attic"]})");
    const ContentLoader::Result loaded = ContentLoader::Load(content.Path());
    const MetaHouseContent::Result result =
        MetaHouseContent::Load(content.Path(), loaded.database,
                               std::make_shared<LookLibrary>(loaded.database), kRoomLayer);
    ASSERT_THAT(result.errors, IsEmpty());
    ASSERT_EQ(result.rooms.size(), 2u);
    EXPECT_EQ(result.rooms[0]->RoomDesignName(), "Default");

    engine::Scene& scene = app.GetScene();
    engine::GameObject& attic = scene.Instantiate(result.rooms[1]->RoomPrefab());
    auto* collider = attic.GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // Cells times the cell size: the second file's room, not the first's.
    EXPECT_EQ(collider->Size(), Vector3(1.5f, 1.0f, 1.0f));
    EXPECT_EQ(attic.Layer(), kRoomLayer);

    // The items are a prefab of their own, separate from the room's, and are instantiated
    // separately.
    auto* set = scene.Instantiate(result.rooms[1]->Items()).GetComponent<MetaRoomObjects>();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->LevelObjects().size(), 6u);
    const engine::Transform& first = set->LevelObjects()[0].Item()->transform();
    // The authored (1, 0, 1.5) times the cell size 0.25. These numbers have exact binary forms, so
    // they can be compared exactly; the angle below goes through a rotation and needs a tolerance.
    EXPECT_EQ(first.LocalPosition(), Vector3(0.25f, 0.0f, 0.375f));
    EXPECT_NEAR(first.LocalEulerAngles().y, 180.0f, 1e-3f);
}

// The shipped house: every room names real content, starts furnished and gains something at
// each upgrade up to level 6, and every decoration stays inside its room.
TEST_F(MetaHouseContentTest, ShippedHouseLoadsFurnishedRoomsWithDecorationsInside) {
    const ContentDatabase& database = Shipped().database;
    // Comes before the house check, because the house stays silent about content that is already
    // broken: a room could be missing without a line to say why.
    ASSERT_THAT(Shipped().errors, IsEmpty());
    EXPECT_THAT(MetaHouseContent::Check(NOOK_CONTENT_DIR, database), IsEmpty());
    const MetaHouseContent::Result result = MetaHouseContent::Load(
        NOOK_CONTENT_DIR, database, std::make_shared<LookLibrary>(database), kRoomLayer);
    ASSERT_THAT(result.errors, IsEmpty());
    ASSERT_GE(result.rooms.size(), 3u);

    engine::Scene& scene = app.GetScene();
    for (std::size_t index = 0; index < result.rooms.size(); ++index) {
        SCOPED_TRACE("room " + std::to_string(index));
        const MetaRoomData& data = *result.rooms[index];
        EXPECT_NE(database.roomDesigns->FindDesign(data.RoomDesignName()), nullptr);
        // World bounds are compared below with limits around the origin, so the room has to stand
        // there, where it is instantiated.
        engine::GameObject& room = scene.Instantiate(data.RoomPrefab());
        ASSERT_NE(room.GetComponent<MetaRoom>(), nullptr);
        // Taken from the collider, so it is already in world units: cells times the cell size.
        const Vector3 size = room.GetComponent<engine::BoxCollider>()->Size();
        auto* set =
            scene.Instantiate(data.Items(), &room.transform()).GetComponent<MetaRoomObjects>();
        ASSERT_NE(set, nullptr);

        // Indexed directly by level, which leaves slot 0 unused. The checks above have already
        // ruled out levels beyond the last slot.
        int perLevel[MetaHouseContent::kMaxMinLevel + 1]{};
        for (const MetaRoomObject& decoration : set->LevelObjects()) {
            ++perLevel[decoration.MinLevel()];
            // The renderer sits on a child named "Look", not on the decoration itself.
            const auto* renderer = decoration.Item()
                                       ->transform()
                                       .Find("Look")
                                       ->gameObject()
                                       .GetComponent<engine::Renderer>();
            ASSERT_NE(renderer, nullptr) << decoration.Item()->Name();
            // World bounds include the decoration's turn and offset, so a long piece that fits one
            // way round can still fail when turned towards a wall.
            const engine::Bounds bounds = renderer->WorldBounds();
            // A hair of slack for looks flush with a wall.
            constexpr float kSlack = 0.02f;
            // x and z are measured from the middle of the room and y from the floor. In a room 2
            // wide and 1.5 high, x may go from -1.02 to 1.02 and y from -0.02 to 1.52.
            EXPECT_GE(bounds.min.x, -size.x / 2 - kSlack) << decoration.Item()->Name();
            EXPECT_LE(bounds.max.x, size.x / 2 + kSlack) << decoration.Item()->Name();
            EXPECT_GE(bounds.min.y, -kSlack) << decoration.Item()->Name();
            EXPECT_LE(bounds.max.y, size.y + kSlack) << decoration.Item()->Name();
            EXPECT_GE(bounds.min.z, -size.z / 2 - kSlack) << decoration.Item()->Name();
            EXPECT_LE(bounds.max.z, size.z / 2 + kSlack) << decoration.Item()->Name();
        }
        // A new room is not bare.
        EXPECT_GE(perLevel[1], 2);
        // Level 1 has its own, stricter minimum above. Here one new decoration is enough to make
        // an upgrade visible.
        for (int level = 2; level <= MetaHouseContent::kMaxMinLevel; ++level) {
            EXPECT_GE(perLevel[level], 1) << "level " << level;
        }
        scene.Destroy(room);
    }
}

}  // namespace
}  // namespace game
