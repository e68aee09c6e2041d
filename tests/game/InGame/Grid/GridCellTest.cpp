#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/InGame/Grid/GridCell.h"

namespace game {
namespace {

using engine::Vector3;

// A cell as its template builds it: a collider and the cell on the root, the quad on a child.
struct CellScene {
    engine::Application app;
    engine::GameObject& root{app.GetScene().CreateGameObject("Cell")};
    engine::GameObject& quad{app.GetScene().CreateGameObject("Quad", &root.transform())};
    engine::Renderer& renderer{quad.AddComponent<engine::Renderer>()};
    GridCell* cell{nullptr};

    CellScene() {
        const engine::Shader& shader = *engine::Shader::Find("Sprite");
        quad.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
        root.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.1f, 1.0f});
        root.SetActive(false);  // created once the parts are handed over
        cell = &root.AddComponent<GridCell>();
        cell->SetView(&renderer, std::make_shared<engine::Material>(shader, "enabled"),
                      std::make_shared<engine::Material>(shader, "hovered"));
        root.SetActive(true);
        cell->Init(3, 2, {1.0f, 0.0f, 1.0f}, engine::Quaternion{1, 0, 0, 0}, 0.5f,
                   GridSide::RightWall);
    }

    void Frames(int count) {
        for (int n = 0; n < count; ++n) app.Step(0.05f);
    }
    [[nodiscard]] std::string Look() const { return renderer.SharedMaterial()->Name(); }
    [[nodiscard]] float Alpha() const { return renderer.SharedMaterial()->GetColor().a; }
};

TEST(GridCell, InitPlacesAndSizesTheCellForTheRoom) {
    CellScene s;
    EXPECT_EQ(s.cell->Column(), 3);
    EXPECT_EQ(s.cell->Row(), 2);
    EXPECT_EQ(s.cell->GridSide(), GridSide::RightWall);
    EXPECT_EQ(s.root.transform().Position(), Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(s.quad.transform().LocalScale(), Vector3(1.0f, 0.5f, 1.0f));
    EXPECT_EQ(s.root.GetComponent<engine::BoxCollider>()->Size(), Vector3(0.5f, 0.05f, 0.5f));
}

TEST(GridCell, ShowsTheEnabledOrHoveredLookAndHides) {
    CellScene s;
    s.Frames(1);
    EXPECT_TRUE(s.quad.ActiveSelf());
    EXPECT_EQ(s.Look(), "enabled");
    EXPECT_EQ(s.Alpha(), 1.0f);

    s.cell->SetHovered(true);
    s.Frames(1);
    EXPECT_EQ(s.Look(), "hovered");
    s.cell->SetHovered(false);
    s.Frames(1);
    EXPECT_EQ(s.Look(), "enabled");

    // Once disabled the quad goes at the next frame, fade or not.
    s.cell->Hide(false);
    s.Frames(1);
    EXPECT_FALSE(s.quad.ActiveSelf());
    s.Frames(2);
    EXPECT_FALSE(s.quad.ActiveSelf());

    // Shown again, it fades back in within 0.1 s; the look takes the colour a frame later.
    s.cell->Show();
    EXPECT_TRUE(s.quad.ActiveSelf());
    s.Frames(3);
    EXPECT_TRUE(s.quad.ActiveSelf());
    EXPECT_EQ(s.Alpha(), 1.0f);

    s.cell->Hide(true);
    EXPECT_FALSE(s.quad.ActiveSelf());
    s.cell->Hide(true);  // already hidden: nothing
    s.cell->Show();
    s.Frames(1);
    EXPECT_TRUE(s.quad.ActiveSelf());
}

}  // namespace
}  // namespace game
