/*
 * Puts a content pack on disk with one value of scene.json changed, loads the whole pack and
 * compares the error lines and the layout that come back. The fault table names a place by JSON
 * pointer and gives the new text for it, so a case differs from the base scene in that one place.
 * A faulty scene must give its own line and a null layout. The last test loads the base pack as it
 * is and compares the numbers for exact equality.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/Content/ContentLoader.h"
#include "tests/game/Content/ContentDirectory.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base pack's scene.json with the value at `pointer` replaced by `value`, or removed when
// `value` is empty.
std::string SceneWith(const std::string& pointer, const std::string& value) {
    // Parsed anew on each call, so the edits of one case never reach the next.
    nlohmann::json scene = nlohmann::json::parse(ContentDirectory::kSceneFile);
    const nlohmann::json::json_pointer at(pointer);
    if (value.empty()) {
        // erase works on the container, so the pointer is split: "/town/housePosition" removes key
        // "housePosition" from the object at "/town". A top-level pointer such as "/fog" has the
        // root as its parent.
        scene[at.parent_pointer()].erase(at.back());
    } else {
        // The value is JSON text, so a string needs its own quotes, as in R"("bright")". Assigning
        // through a pointer adds a key that is absent: "/camera/blendSecond" lands beside the
        // intact blendSeconds, which is why that case expects no missing field.
        scene[at] = nlohmann::json::parse(value);
    }
    return scene.dump();
}

struct SceneFault {
    const char* name;
    std::string pointer;
    std::string value;
    std::string error;
};

// The two order faults depend on values that stay in the base scene: farClip 0.05 is below
// nearClip 0.1, and fog end 20 is below start 26. Changing those base values can turn these cases
// into valid scenes.
const SceneFault kSceneFaults[] = {
    {"missing section", "/fog", "", "scene.json: /fog: missing field"},
    {"missing field", "/town/housePosition", "", "scene.json: /town/housePosition: missing field"},
    {"section of the wrong type", "/metaHouse", "[35, 15, 0]",
     "scene.json: /metaHouse: expected an object, found array"},
    {"hex colour", "/camera/background", R"("#F5E8D6")",
     "scene.json: /camera/background: expected a colour [r, g, b, a], each from 0 to 1"},
    {"channel above 1", "/town/sky", "[0.8, 0.89, 1.5, 1]",
     "scene.json: /town/sky: expected a colour [r, g, b, a], each from 0 to 1"},
    {"rotation of two angles", "/light/rotation", "[50, 160]",
     "scene.json: /light/rotation: expected an array of 3 numbers"},
    {"intensity as a string", "/light/intensity", R"("bright")",
     "scene.json: /light/intensity: expected a number, found string"},
    {"far clip before the near one", "/camera/farClip", "0.05",
     "scene.json: /camera/farClip: must be above nearClip"},
    {"fog ending before it starts", "/fog/end", "20", "scene.json: /fog/end: must be above start"},
    {"zero backdrop", "/backdrop/size", "0", "scene.json: /backdrop/size: must be above 0"},
    {"negative blend", "/camera/blendSeconds", "-1",
     "scene.json: /camera/blendSeconds: must not be negative"},
    {"misspelt field", "/camera/blendSecond", "1",
     "scene.json: /camera/blendSecond: unknown field; did you mean \"blendSeconds\"?"},
};

TEST(ContentLoaderScene, EachFaultGivesExactlyItsOwnErrorLineAndNoLayout) {
    for (const SceneFault& fault : kSceneFaults) {
        const ContentDirectory content;
        content.Write("scene.json", SceneWith(fault.pointer, fault.value));
        const ContentLoader::Result result = ContentLoader::Load(content.Path());
        // Plain strings in ElementsAre compare the whole line, and a second line fails the case
        // too.
        EXPECT_THAT(result.errors, ElementsAre(fault.error)) << fault.name;
        EXPECT_EQ(result.database.scene, nullptr) << fault.name;
    }
}

TEST(ContentLoaderScene, AMissingFileIsReported) {
    const ContentDirectory content;
    content.Write("scene.json", std::nullopt);
    EXPECT_THAT(ContentLoader::Load(content.Path()).errors,
                ElementsAre("scene.json: /: file not found"));
}

// Colours are read channel by channel, so the layout is the one the scene was made with to the
// last bit.
TEST(ContentLoaderScene, ReadsEveryValueExactly) {
    const ContentDirectory content;
    const ContentLoader::Result result = ContentLoader::Load(content.Path());
    ASSERT_THAT(result.errors, IsEmpty());
    // Stops the test here, since the layout is dereferenced next.
    ASSERT_NE(result.database.scene, nullptr);
    const SceneLayout& layout = *result.database.scene;
    EXPECT_EQ(layout.camera.background, (engine::Color{0.96f, 0.91f, 0.84f, 1.0f}));
    EXPECT_EQ(layout.camera.nearClip, 0.1f);
    EXPECT_EQ(layout.camera.farClip, 100.0f);
    EXPECT_EQ(layout.camera.blendSeconds, 0.8f);
    EXPECT_EQ(layout.backdrop.distance, 80.0f);
    EXPECT_EQ(layout.backdrop.size, 32.0f);
    EXPECT_EQ(layout.light.rotation, engine::Vector3(50.0f, 160.0f, 0.0f));
    EXPECT_EQ(layout.light.intensity, 0.9f);
    EXPECT_EQ(layout.light.ambient, (engine::Color{0.45f, 0.45f, 0.5f, 1.0f}));
    EXPECT_EQ(layout.fog.start, 26.0f);
    EXPECT_EQ(layout.fog.end, 40.0f);
    EXPECT_EQ(layout.town.sky, (engine::Color{0.80f, 0.89f, 0.96f, 1.0f}));
    EXPECT_EQ(layout.town.housePosition, engine::Vector3(0.0f));
    EXPECT_EQ(layout.town.lightRotation, engine::Vector3(40.0f, 200.0f, 0.0f));
    EXPECT_EQ(layout.town.houseLightIntensity, 1.0f);
    EXPECT_EQ(layout.town.roomLightIntensity, 0.9f);
    EXPECT_EQ(layout.metaHouse.lightRotation, engine::Vector3(35.0f, 15.0f, 0.0f));
}

}  // namespace
}  // namespace game
