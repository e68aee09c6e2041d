#include "game/Editor/EditorScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Editor/EditorPanel.h"
#include "game/Scene/ScreenKit.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

constexpr engine::Vector2 kPanelSize{1000.0f, 360.0f};
constexpr float kMargin = 30.0f;
constexpr float kTextSize = 40.0f;

}  // namespace

std::unique_ptr<EditorScene> EditorScene::Build(engine::Application& app,
                                                const ContentDatabase& content,
                                                std::shared_ptr<const LevelData> level,
                                                std::future<std::string> verdict,
                                                const std::filesystem::path& fontDir) {
    auto built = std::make_unique<EditorScene>();
    built->_decoration = DecorationScene::Build(app, content, std::move(level), fontDir, false);
    if (!built->_decoration) return nullptr;
    const ScreenKit kit;
    engine::Scene& scene = app.GetScene();
    engine::GameObject& canvas = scene.CreateGameObject("EditorCanvas");
    canvas.AddComponent<engine::Canvas>();
    // Pinned to the top-left corner at a fixed size, so that on a wide screen it stays clear of
    // the room in the middle, and on a tall one it takes the top, above the room.
    engine::GameObject& panel = scene.CreateGameObject("LivePanel", &canvas.transform());
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel);
    panelRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panelRect.SetSizeDelta(kPanelSize);
    panelRect.SetAnchoredPosition({kMargin + kPanelSize.x / 2.0f, -kMargin - kPanelSize.y / 2.0f});
    auto& backing = panel.AddComponent<engine::UiImage>();
    backing.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    backing.SetColor(kit.panel);
    backing.SetRaycastTarget(false);

    engine::GameObject& label = scene.CreateGameObject("Verdict", &panel.transform());
    engine::RectTransform::Of(label).SetSizeDelta(kPanelSize - engine::Vector2{2.0f * kMargin});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFont(engine::Font::Load(fontDir / "Comfortaa-Bold.ttf"));
    text.SetFontSize(kTextSize);
    text.SetColor(kit.ink);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);
    built->_panel = &panel.AddComponent<EditorPanel>();
    built->_panel->SetText(&text);
    built->_panel->Show(std::move(verdict));
    return built;
}

}  // namespace game
