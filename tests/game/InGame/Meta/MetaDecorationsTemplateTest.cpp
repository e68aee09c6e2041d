/*
 * Instantiates a template made from a short list of decorations and checks the objects it
 * produces. The first test compares each object's placement, mesh and level with its row in the
 * list; the second calls ShowObjects with several levels and reads which objects are active. Both
 * rely on LevelObjects keeping the order of the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Meta/MetaDecorationsTemplate.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kCellSize = 0.5f;

// Each row gives the look, the position in cells, the turn in degrees about the vertical axis and
// the lowest level at which it shows. No row uses level 3, so levels 2 and 3 must show the same
// objects.
const std::vector<MetaDecorationsTemplate::Decoration> kDecorations{
    {"sofa_modern", {0.0f, 0.0f, 2.0f}, 180.0f, 1},
    {"rug_plain", {0.0f, 0.0f, 0.0f}, 0.0f, 1},
    {"floor_lamp_black", {1.5f, 0.0f, 2.0f}, 180.0f, 2},
    {"painting_portrait_cat", {0.0f, 2.0f, 2.0f}, 180.0f, 2},
    {"potted_plant_fern", {-3.0f, 0.0f, 1.0f}, 90.0f, 4},
};

class MetaDecorationsTemplateTest : public ::testing::Test {
protected:
    engine::Application app;
    std::shared_ptr<LookLibrary> looks{std::make_shared<LookLibrary>(Shipped().database)};
    // The template runs here, once per test. GetComponent can come back null, so each test asserts
    // on the pointer before using it.
    MetaRoomObjects* set{
        app.GetScene()
            .Instantiate(MetaDecorationsTemplate::Make(kDecorations, kCellSize, looks))
            .GetComponent<MetaRoomObjects>()};
};

TEST_F(MetaDecorationsTemplateTest, EachDecorationIsItsLookPlacedInCellsWithItsLevel) {
    ASSERT_NE(set, nullptr);
    const std::vector<MetaRoomObject>& objects = set->LevelObjects();
    ASSERT_EQ(objects.size(), kDecorations.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(kDecorations[i].look);
        engine::GameObject* item = objects[i].Item();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->transform().Parent(), &set->transform());
        EXPECT_EQ(objects[i].MinLevel(), kDecorations[i].minLevel);
        // Cells become world units by the cell size: the lamp at (1.5, 0, 2) ends up at (0.75, 0,
        // 1). Halving is exact in floating point, so plain equality works.
        EXPECT_EQ(item->transform().LocalPosition(), kDecorations[i].position * kCellSize);
        const engine::Transform* look = item->transform().Find("Look");
        ASSERT_NE(look, nullptr);
        // The mesh of the look at this cell size, shared with every other user of it.
        EXPECT_EQ(look->gameObject().GetComponent<engine::Renderer>()->GetMesh(),
                  looks->FurnitureMesh(kDecorations[i].look, kCellSize));
    }
    // Turned about the vertical axis only: the sofa's back (towards -z as authored) now faces
    // the back wall at +z.
    const engine::Transform& sofa = objects[0].Item()->transform();
    // A half turn about y sends (0, 0, -1) to (0, 0, 1). A y component that stays at zero shows
    // that the sofa has not been tilted.
    const Vector3 back = sofa.Rotation() * Vector3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(back.z, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
}

TEST_F(MetaDecorationsTemplateTest, ShowObjectsShowsExactlyTheDecorationsUpToTheLevel) {
    ASSERT_NE(set, nullptr);
    struct Case {
        int level;
        std::vector<bool> shown;
    };
    // The rows run in order on one set, so the last one depends on those before it having shown
    // more. Level 6 lies above the highest minimum of 4 and shows everything.
    const Case cases[] = {
        {1, {true, true, false, false, false}},
        {2, {true, true, true, true, false}},
        {3, {true, true, true, true, false}},
        {6, {true, true, true, true, true}},
        // A later call for a lower level hides again what it no longer allows.
        {1, {true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        set->ShowObjects(c.level);
        std::vector<bool> shown;
        for (const MetaRoomObject& object : set->LevelObjects()) {
            shown.push_back(object.Item()->ActiveSelf());
        }
        EXPECT_EQ(shown, c.shown) << "level " << c.level;
    }
}

}  // namespace
}  // namespace game
