/*
 * Checks how looks from a content pack become meshes and scene objects. The fixture writes two
 * chairs, the second derived from the first, loads them and owns the application whose scene
 * receives the built items. Each test makes its own LookLibrary over that database, so a mesh
 * shared in one test cannot reach another. Sharing is tested by comparing mesh pointers and
 * freeing by a weak pointer, so who holds a mesh at a given moment matters to the results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/Content/ContentLoader.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ContentDirectory.h"

namespace game {
namespace {

using engine::Vector3;

// A chair-like look of two shapes in cells: a seat and a back.
constexpr const char* kChair =
    R"({"colors": {"wood": "#A47148"},
        "shapes": [{"kind": "Box", "position": [0, 0.45, 0], "size": [0.6, 0.1, 0.6],
                    "color": "wood"},
                   {"kind": "RoundedBox", "position": [0, 0.75, -0.25], "size": [0.6, 0.5, 0.1],
                    "radius": 0.05}]})";

class LookLibraryTest : public ::testing::Test {
protected:
    // Both files must be written before Load reads the directory. The plastic chair overrides only
    // the colour named wood and takes its shapes from the wooden one.
    LookLibraryTest() {
        content.Write("looks/chair_wooden.json", kChair);
        content.Write("looks/chair_plastic.json",
                      R"({"extends": "chair_wooden", "colors": {"wood": "#E63946"}})");
        loaded = ContentLoader::Load(content.Path());
    }

    ContentDirectory content;
    ContentLoader::Result loaded;
    engine::Application app;
};

TEST_F(LookLibraryTest, AnItemsLookIsBuiltInWorldUnitsForItsRoomsCellSize) {
    ASSERT_THAT(loaded.errors, ::testing::IsEmpty());
    LookLibrary looks(loaded.database);
    // In cells the chair spans x and z from -0.3 to 0.3 and y from 0.4 to 1.
    for (const float cellSize : {1.0f, 0.5f, 0.4f}) {
        SCOPED_TRACE(cellSize);
        engine::GameObject& item = looks.BuildItem(app.GetScene(), "chair_wooden", cellSize);
        EXPECT_EQ(item.Name(), "chair_wooden");
        engine::Transform* visual = item.transform().Find("Look");
        ASSERT_NE(visual, nullptr);
        const auto* renderer = visual->gameObject().GetComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(item.GetComponent<engine::Renderer>(), nullptr)
            << "the root keeps its layer to itself";
        EXPECT_EQ(renderer->SharedMaterial(), looks.FurnitureMaterial());
        const engine::Bounds bounds = renderer->GetMesh()->GetBounds();
        // At cell size 0.5 the corners are (-0.15, 0.2, -0.15) and (0.15, 0.5, 0.15). The
        // tolerance takes up float rounding.
        EXPECT_NEAR(glm::distance(bounds.min, Vector3(-0.3f, 0.4f, -0.3f) * cellSize), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(bounds.max, Vector3(0.3f, 1.0f, 0.3f) * cellSize), 0.0f, 1e-5f);
    }
}

TEST_F(LookLibraryTest, ItemsOfOneLookAndCellSizeShareTheirMesh) {
    LookLibrary looks(loaded.database);
    // Held through the whole test: the library lets go of a mesh nobody uses, and a later one
    // could then get the same address and spoil the pointer comparisons.
    const auto chair = looks.FurnitureMesh("chair_wooden", 0.5f);
    EXPECT_EQ(looks.FurnitureMesh("chair_wooden", 0.5f), chair);
    EXPECT_NE(looks.FurnitureMesh("chair_wooden", 0.4f), chair);
    const auto plastic = looks.FurnitureMesh("chair_plastic", 0.5f);
    EXPECT_NE(plastic, chair);
    EXPECT_EQ(plastic->GetBounds(), chair->GetBounds());
    // The seat is the first shape and the one coloured wood, so the overridden colour shows at the
    // first vertex.
    EXPECT_EQ(plastic->Colors().front(),
              (engine::Color{0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f}));
}

// A long session shows every look of the pack; only those still on screen may stay in memory.
TEST_F(LookLibraryTest, AMeshNothingShowsIsFreedAndMadeAgainWhenNeeded) {
    LookLibrary looks(loaded.database);
    // Watches the mesh without owning it, so this test does not keep it alive itself.
    std::weak_ptr<const engine::Mesh> shown;
    {
        engine::GameObject& item = looks.BuildItem(app.GetScene(), "chair_wooden", 0.5f);
        shown =
            item.transform().Find("Look")->gameObject().GetComponent<engine::Renderer>()->GetMesh();
        EXPECT_EQ(looks.FurnitureMesh("chair_wooden", 0.5f), shown.lock())
            << "an item on screen shares its mesh";
        app.GetScene().Destroy(item);
        app.Step(0.0f);
    }
    EXPECT_TRUE(shown.expired()) << "the library kept the mesh of a destroyed item";
    const auto again = looks.FurnitureMesh("chair_wooden", 0.5f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBounds().max, Vector3(0.3f, 1.0f, 0.3f) * 0.5f);
}

TEST_F(LookLibraryTest, AnUnknownLookGivesABareRootAndAnError) {
    LookLibrary looks(loaded.database);
    // The capture has to exist before the lookup, or the logged error would be missed.
    engine::LogCapture log;
    const auto item = looks.ItemTemplate("sofa_missing", 0.5f);
    engine::GameObject& root = app.GetScene().Instantiate(item);
    EXPECT_EQ(root.Name(), "sofa_missing");
    EXPECT_EQ(root.transform().ChildCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No look \"sofa_missing\""));
}

}  // namespace
}  // namespace game
