/*
 * Runs ChangeTextures once on a renderer with four materials and checks which slots were replaced.
 * A slot's name is matched with the prefix in front and " 1" behind, so "Wall" with "Norse " takes
 * "Norse Wall 1".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Rooms/ChangeTextures.h"

namespace game {
namespace {

std::shared_ptr<engine::Material> Named(const std::string& name) {
    return std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), name);
}

TEST(ChangeTextures, SwapsEverySlotButTheLastForItsPrefixedVariant) {
    engine::Application app;
    engine::GameObject& walls = app.GetScene().CreateGameObject("walls");
    auto& renderer = walls.AddComponent<engine::Renderer>();
    renderer.SetSharedMaterials({Named("Wall"), Named("Trim"), Named("Floor"), Named("Glass")});
    auto& command = walls.AddComponent<ChangeTextures>();
    command.Prefix = "Norse ";
    // The candidates are not in slot order, so matching by position would fail, and a variant for
    // the last slot is offered to show that it is ignored.
    command.mats = {Named("Norse Trim 2"), Named("Norse Wall 1"), Named("Norse Floor 1"),
                    Named("Norse Floor 1"), Named("Norse Glass 1")};
    // Two candidates share this name, so only the pointer can tell which was taken.
    const std::shared_ptr<engine::Material> firstFloor = command.mats[2];

    command.ChangeTexture();

    std::vector<std::string> names;
    for (const auto& material : renderer.SharedMaterials()) names.push_back(material->Name());
    // "Trim" has no variant ending in " 1", and the last slot is never swapped.
    EXPECT_THAT(names, ::testing::ElementsAre("Norse Wall 1", "Trim", "Norse Floor 1", "Glass"));
    EXPECT_EQ(renderer.SharedMaterials()[2], firstFloor) << "the first match is taken";
}

}  // namespace
}  // namespace game
