/*
 * Checks how RoomDesignHandler dresses a room and animates it. A design is set first, Reset puts
 * its materials on the floor and on the wall slots found by name, and UpdateMaterials then moves
 * the paint progress, optionally with a short squash of the whole room. The progress is read back
 * from the Dissolve value of the materials, and the squash from the scale of the room object. Time
 * moves only when a test steps frames, so each check falls on a known moment of a tween.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/Looks/MaterialLibrary.h"

namespace game {
namespace {

using engine::Material;
using engine::Renderer;

// A value no room writes, so a slot that keeps it was left alone.
constexpr float kUntouched = 0.42f;

// Every library entry looks the same, so the tests tell materials apart by name alone.
std::shared_ptr<const MaterialData> Paint() {
    return std::make_shared<const MaterialData>(
        MaterialData{"RoomSurface", {0.2f, 0.4f, 0.6f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}});
}

// These names have to equal the keys that Library builds, prefix, underscore and part, or the
// design would point at materials the library lacks.
RoomDesign Design(const std::string& prefix) {
    RoomDesign design;
    design.DesignName = prefix;
    design.FloorMaterial = prefix + "_floor";
    design.LeftWallMaterial = prefix + "_left";
    design.RightWallMaterial = prefix + "_right";
    design.SkirtingMaterial = prefix + "_skirting";
    design.WindowMaterial = prefix + "_window";
    return design;
}

std::shared_ptr<MaterialLibrary> Library() {
    MaterialLibrary::Table table;
    // Spelling out std::string matters: with auto the elements would be plain character pointers,
    // which cannot be joined with +. The two loops give ten entries, five for each design.
    for (const std::string prefix : {"fresh", "other"}) {
        for (const std::string part : {"floor", "left", "right", "skirting", "window"}) {
            table.emplace(prefix + "_" + part, Paint());
        }
    }
    return std::make_shared<MaterialLibrary>(std::move(table));
}

// Starts with the marker value in Dissolve, so a test can see whether the handler wrote to this
// material.
std::shared_ptr<Material> Named(const std::string& name) {
    auto material = std::make_shared<Material>(*engine::Shader::Find("RoomSurface"), name);
    material->SetFloat(RoomDesignHandler::Dissolve, kUntouched);
    return material;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<Material>>& materials) {
    std::vector<std::string> names;
    for (const auto& material : materials) names.push_back(material->Name());
    return names;
}

std::vector<float> Dissolves(const std::vector<std::shared_ptr<Material>>& materials) {
    std::vector<float> values;
    for (const auto& material : materials) {
        values.push_back(material->GetFloat(RoomDesignHandler::Dissolve));
    }
    return values;
}

// Slot 0 has a prefix the handler doesn't look for; right wall, left wall, skirting and window
// follow at 1 to 4. The tests index names and dissolve values by these positions.
const std::vector<std::string> kTemplateSlots{"01_Trim", "02_RightWall", "03_LeftWall",
                                              "04_Skirting", "05_Window"};

class RoomDesignHandlerTest : public ::testing::Test {
protected:
    // A room whose walls renderer has materials of these names; either renderer may be left out.
    RoomDesignHandler& MakeRoom(const std::vector<std::string>& wallMaterials = kTemplateSlots,
                                bool withFloor = true, bool withWalls = true) {
        // Each call adds another room to the same scene, so a test can go through several cases
        // with one application.
        engine::GameObject& root = app.GetScene().CreateGameObject("room");
        Renderer* floor = nullptr;
        Renderer* walls = nullptr;
        if (withFloor) {
            floor = &app.GetScene()
                         .CreateGameObject("Floor", &root.transform())
                         .AddComponent<Renderer>();
            floor->SetSharedMaterial(Named("template_floor"));
        }
        if (withWalls) {
            walls = &app.GetScene()
                         .CreateGameObject("Walls", &root.transform())
                         .AddComponent<Renderer>();
            std::vector<std::shared_ptr<Material>> materials;
            for (const std::string& name : wallMaterials) materials.push_back(Named(name));
            walls->SetSharedMaterials(std::move(materials));
        }
        // A renderer that was left out is passed as null, which the handler has to accept. It sits
        // on the root, so scaling that object takes floor and walls along.
        return root.AddComponent<RoomDesignHandler>(floor, walls, library);
    }

    static std::vector<std::string> WallNames(RoomDesignHandler& room) {
        return Names(room.WallsRenderer()->SharedMaterials());
    }
    static std::vector<float> WallDissolves(RoomDesignHandler& room) {
        return Dissolves(room.WallsRenderer()->SharedMaterials());
    }
    static float FloorDissolve(RoomDesignHandler& room) {
        return room.FloorRenderer()->SharedMaterial()->GetFloat(RoomDesignHandler::Dissolve);
    }
    static float Scale(RoomDesignHandler& room) { return room.transform().LocalScale().x; }

    // Steps frames until `until` seconds have passed since the test began.
    void StepTo(float until) {
        // The sum of many 0.025 steps can end a hair below the target. Without the small margin,
        // StepTo(0.1f) might then run a fifth frame and shift every later check.
        while (_elapsed + 1e-4f < until) {
            app.Step(kFrame);
            _elapsed += kFrame;
        }
    }

    // The clock runs on through a whole test, so a second case must add its waiting time to this
    // instead of starting from zero.
    [[nodiscard]] float Now() const { return _elapsed; }

    // Four frames make up the 0.1 second paint tween and two reach the bottom of the squash at
    // 0.05, so both moments fall on a frame.
    static constexpr float kFrame = 0.025f;
    engine::Application app;
    std::shared_ptr<MaterialLibrary> library{Library()};
    // SetCurrentRoomDesign takes a pointer, so the designs are members that outlast the test body
    // instead of temporaries.
    const RoomDesign fresh{Design("fresh")};
    const RoomDesign other{Design("other")};

private:
    float _elapsed{0.0f};
};

TEST_F(RoomDesignHandlerTest, FindsTheWallSlotsByTheirMaterialsNamePrefix) {
    struct Case {
        std::vector<std::string> names;
        int right, left, skirting, window;
    };
    const Case cases[] = {
        {{"02_RightWall", "03_LeftWall", "04_Skirting", "05_Window"}, 0, 1, 2, 3},
        {{"01_Trim", "03 left", "02 right", "05", "04"}, 2, 1, 4, 3},
        {{"Wall", "Floor", "Glass"}, -1, -1, -1, -1},
        // A later slot with the same prefix wins.
        {{"02a", "02b", "03"}, 1, 2, -1, -1},
        // Only the first two characters count.
        {{"2_RightWall", "x03", "020", "0503"}, 2, -1, -1, 3},
    };
    for (const Case& c : cases) {
        const RoomDesignHandler& room = MakeRoom(c.names);
        SCOPED_TRACE(::testing::PrintToString(c.names));
        // An index of -1 stands for a slot that was not found. In the last case "020" counts as 02
        // and "0503" as 05, while "2_RightWall" and "x03" match nothing.
        EXPECT_EQ(room.RightWallIndex(), c.right);
        EXPECT_EQ(room.LeftWallIndex(), c.left);
        EXPECT_EQ(room.SkirtingIndex(), c.skirting);
        EXPECT_EQ(room.WindowIndex(), c.window);
    }
}

TEST_F(RoomDesignHandlerTest, ResetPutsTheDesignOnUnpaintedWithoutTheSquashWhenForced) {
    RoomDesignHandler& room = MakeRoom();
    room.SetCurrentRoomDesign(&fresh);
    room.Reset(true);
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "fresh_floor");
    EXPECT_THAT(WallNames(room), ::testing::ElementsAre("01_Trim", "fresh_right", "fresh_left",
                                                        "fresh_skirting", "fresh_window"));
    EXPECT_EQ(FloorDissolve(room), 0.0f);
    // Only the walls take the paint progress; the other slots keep whatever they had.
    EXPECT_THAT(WallDissolves(room), ::testing::ElementsAre(kUntouched, 0.0f, 0.0f, 0.0f, 0.0f));
    StepTo(0.2f);
    EXPECT_EQ(Scale(room), 1.0f);
}

// With no design set, the template's own materials stay on, so the marker shows exactly what Reset
// writes: the floor and the two walls go to zero, while skirting and window keep 0.42. With a
// design they read zero only because their materials were replaced.
TEST_F(RoomDesignHandlerTest, ResetWithoutADesignKeepsTheMaterialsButClearsTheirPaint) {
    RoomDesignHandler& room = MakeRoom();
    room.Reset(true);
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "template_floor");
    EXPECT_EQ(WallNames(room), kTemplateSlots);
    EXPECT_EQ(FloorDissolve(room), 0.0f);
    EXPECT_THAT(WallDissolves(room),
                ::testing::ElementsAre(kUntouched, 0.0f, 0.0f, kUntouched, kUntouched));
}

TEST_F(RoomDesignHandlerTest, WallsWithoutNamedSlotsAreLeftAloneWhileTheFloorIsPainted) {
    RoomDesignHandler& room = MakeRoom({"Wall", "Glass"});
    room.SetCurrentRoomDesign(&fresh);
    room.Reset(true);
    // A null callback is allowed, and so are missing wall slots: the progress still reaches the
    // floor.
    room.UpdateMaterials(0.5f, nullptr, false);
    StepTo(0.2f);
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "fresh_floor");
    EXPECT_FLOAT_EQ(FloorDissolve(room), 0.5f);
    EXPECT_THAT(WallNames(room), ::testing::ElementsAre("Wall", "Glass"));
    EXPECT_THAT(WallDissolves(room), ::testing::ElementsAre(kUntouched, kUntouched));
}

TEST_F(RoomDesignHandlerTest, ARoomWithOnlyOneOfItsRenderersWorksWithThatOne) {
    struct Case {
        const char* name;
        bool floor, walls;
    };
    for (const Case& c : {Case{"floor only", true, false}, Case{"walls only", false, true}}) {
        SCOPED_TRACE(c.name);
        RoomDesignHandler& room = MakeRoom(kTemplateSlots, c.floor, c.walls);
        room.SetCurrentRoomDesign(&fresh);
        room.Reset(false);
        room.UpdateMaterials(1.0f, nullptr, true);
        // Counted from now, since the first case has already used up time. Both the unforced reset
        // and the paint call start a squash, and 0.3 seconds is enough for the room to be back at
        // full size.
        StepTo(Now() + 0.3f);
        if (c.floor) {
            EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "fresh_floor");
            EXPECT_FLOAT_EQ(FloorDissolve(room), 1.0f);
        }
        if (c.walls) {
            // Slot 2 is the left wall in the template's order.
            EXPECT_EQ(WallNames(room).at(2), "fresh_left");
            EXPECT_FLOAT_EQ(WallDissolves(room).at(2), 1.0f);
        }
        EXPECT_EQ(Scale(room), 1.0f);
    }
}

TEST_F(RoomDesignHandlerTest, PaintProgressTweensToItsTargetInATenthOfASecond) {
    RoomDesignHandler& room = MakeRoom();
    room.SetCurrentRoomDesign(&fresh);
    room.Reset(true);
    int completions = 0;
    constexpr float kTarget = 2.0f / 3.0f;
    room.UpdateMaterials(
        kTarget, [&] { ++completions; }, false);
    // The last time lies past the end of the tween: the value must stay on the target there and
    // the callback must not fire again.
    for (const float t : {0.025f, 0.05f, 0.075f, 0.1f, 0.15f}) {
        StepTo(t);
        SCOPED_TRACE(t);
        // The target scales the eased fraction, so at 0.05 seconds the expected value is two
        // thirds of the ease at one half. The duration does not depend on how far the paint has to
        // go.
        const float expected = kTarget * engine::Evaluate(engine::kDefaultEase, t / 0.1f);
        EXPECT_NEAR(room.DissolveValue(), expected, 1e-5f);
        EXPECT_NEAR(FloorDissolve(room), expected, 1e-5f);
        const std::vector<float> walls = WallDissolves(room);
        EXPECT_NEAR(walls[1], expected, 1e-5f);
        EXPECT_NEAR(walls[2], expected, 1e-5f);
        // The skirting and the window are never painted.
        EXPECT_EQ(walls[3], 0.0f);
        EXPECT_EQ(walls[4], 0.0f);
        // The callback is due in the frame that reaches 0.1, not one later. Both sides use the
        // same float literal, so the comparison is exact.
        EXPECT_EQ(completions, t < 0.1f ? 0 : 1);
        // Without the drag the room keeps its size.
        EXPECT_EQ(Scale(room), 1.0f);
    }
}

TEST_F(RoomDesignHandlerTest, PaintingNeverChangesTheDesignsSharedMaterials) {
    RoomDesignHandler& room = MakeRoom();
    room.SetCurrentRoomDesign(&fresh);
    room.Reset(true);
    room.UpdateMaterials(1.0f, nullptr, false);
    StepTo(0.2f);
    // Makes sure that the room really was painted; otherwise the zeros below would hold without
    // proving anything.
    ASSERT_FLOAT_EQ(FloorDissolve(room), 1.0f);
    for (const char* id : {"fresh_floor", "fresh_left", "fresh_right"}) {
        // The library's material serves every room that uses the design, so the handler has to
        // paint a copy. Writing to the shared one would let progress leak into other rooms.
        EXPECT_EQ(library->Get(id)->GetFloat(RoomDesignHandler::Dissolve), 0.0f) << id;
    }
}

TEST_F(RoomDesignHandlerTest, PaintingWithTheDragSquashesTheRoomAtTheSameMoment) {
    RoomDesignHandler& room = MakeRoom();
    // No design is needed for the squash: it shrinks the room to 0.95 in the first 0.05 seconds
    // and has it back at full size by 0.15.
    room.UpdateMaterials(1.0f, nullptr, true);
    StepTo(0.05f);
    EXPECT_FLOAT_EQ(Scale(room), 0.95f);
    StepTo(0.15f);
    EXPECT_FLOAT_EQ(Scale(room), 1.0f);
}

TEST_F(RoomDesignHandlerTest, AnUnforcedResetPutsTheMaterialsOnAgainAtTheBottomOfTheSquash) {
    RoomDesignHandler& room = MakeRoom();
    room.SetCurrentRoomDesign(&fresh);
    room.Reset(false);
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "fresh_floor");
    // The design choosing phase may switch designs before the squash bottoms out.
    room.SetCurrentRoomDesign(&other);
    StepTo(0.025f);
    // Half way down, the materials put on by Reset itself must still be there.
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "fresh_floor");
    EXPECT_LT(Scale(room), 1.0f);
    StepTo(0.05f);
    EXPECT_FLOAT_EQ(Scale(room), 0.95f);
    // The design is looked up at the bottom, not remembered from the Reset call, so the later
    // choice wins. The change falls where the room is smallest.
    EXPECT_EQ(room.FloorRenderer()->SharedMaterial()->Name(), "other_floor");
    EXPECT_EQ(WallNames(room).at(2), "other_left");
    StepTo(0.15f);
    EXPECT_FLOAT_EQ(Scale(room), 1.0f);
}

TEST_F(RoomDesignHandlerTest, AResetStopsTheShrinkingHalfOfASquashButNotTheGrowingHalf) {
    struct Case {
        const char* name;
        float resetAt;
        bool staysWhereItWas;
    };
    // The bottom is at 0.05 seconds, so a reset at 0.025 falls in the shrinking half and one at
    // 0.1 in the growing half.
    for (const Case& c : {Case{"shrinking", 0.025f, true}, Case{"growing", 0.1f, false}}) {
        SCOPED_TRACE(c.name);
        RoomDesignHandler& room = MakeRoom();
        const float start = Now();
        // Calls the squash directly and without a callback, so no paint tween runs beside it.
        room.DoScaleDrag(nullptr);
        StepTo(start + c.resetAt);
        const float atReset = Scale(room);
        // The room must be visibly smaller at the reset, or staying put and growing back could not
        // be told apart.
        ASSERT_LT(atReset, 1.0f);
        room.Reset(true);
        StepTo(start + c.resetAt + 0.3f);
        // Stopping the first half also cancels the way back, so the room stays at the size it had.
        // Once it is growing, it finishes and returns to 1.
        EXPECT_FLOAT_EQ(Scale(room), c.staysWhereItWas ? atReset : 1.0f);
    }
}

}  // namespace
}  // namespace game
