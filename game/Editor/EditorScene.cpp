#include "game/Editor/EditorScene.h"

#include <iterator>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Editor/EditorKeys.h"
#include "game/Editor/EditorPanel.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Looks/LookLibrary.h"
#include "game/Scene/RoomFraming.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

constexpr engine::Vector2 kPanelSize{1000.0f, 360.0f};
constexpr float kMargin = 30.0f;
constexpr float kTextSize = 40.0f;
constexpr float kBarWidth = 1060.0f;
constexpr engine::Vector2 kButtonSize{122.0f, 90.0f};
constexpr float kRowGap = 12.0f;
constexpr float kChoiceHeight = 70.0f;
constexpr float kBarHeight = 2.0f * kButtonSize.y + kRowGap + kChoiceHeight;
constexpr float kButtonTextSize = 24.0f;
constexpr std::size_t kPerRow = 8;

constexpr std::pair<EditorAction, const char*> kButtons[] = {
    {EditorAction::PreviousRoom, "< room"},
    {EditorAction::NextRoom, "room >"},
    {EditorAction::PreviousItem, "< item"},
    {EditorAction::NextItem, "item >"},
    {EditorAction::Add, "add"},
    {EditorAction::Remove, "remove"},
    {EditorAction::Undo, "undo"},
    {EditorAction::Redo, "redo"},
    {EditorAction::PreviousPick, "< pick"},
    {EditorAction::NextPick, "pick >"},
    {EditorAction::PreviousSet, "< set"},
    {EditorAction::NextSet, "set >"},
    {EditorAction::Name, "name"},
    {EditorAction::Solution, "Show a solution"},
    {EditorAction::Save, "Save"},
    {EditorAction::Play, "Play"}};
// How far above the bar the choice's look stands, in canvas units, and at what size.
constexpr float kPreviewLift = 20.0f;
constexpr float kPreviewScale = 0.7f;
// Canvas units kept clear above the buttons for that look on a tall screen.
constexpr float kPreviewRoom = 120.0f;

// Asks once for the scene to be built again when the screen changes size (a window resized, a
// phone turned, a page laid out after the scene was built): it is laid out for one size.
class ScreenWatch final : public engine::Component {
public:
    explicit ScreenWatch(std::function<void(EditorAction)> act) : _act(std::move(act)) {}

protected:
    void Start() override { _size = App().ScreenSize(); }
    void Update() override {
        if (!_act || App().ScreenSize() == _size) return;
        std::exchange(_act, nullptr)(EditorAction::Refit);
    }

private:
    std::function<void(EditorAction)> _act;
    engine::Vector2Int _size{0};
};

}  // namespace

std::vector<std::string> EditorScene::Captions() {
    std::vector<std::string> captions;
    for (const auto& [action, caption] : kButtons) captions.emplace_back(caption);
    return captions;
}

std::unique_ptr<EditorScene> EditorScene::Build(engine::Application& app,
                                                const ContentDatabase& content,
                                                std::shared_ptr<const LevelData> level,
                                                Setup setup) {
    const std::filesystem::path& fontDir = setup.fontDir;
    auto built = std::make_unique<EditorScene>();
    const float cellSize = level->RoomData()->CellSize();
    const std::shared_ptr<const RoomData> room = level->RoomData();
    built->_decoration = DecorationScene::Build(app, content, std::move(level), fontDir, false);
    if (!built->_decoration) return nullptr;
    ScreenKit kit;
    kit.regular = engine::Font::Load(fontDir / "Comfortaa-Regular.ttf");
    kit.bold = engine::Font::Load(fontDir / "Comfortaa-Bold.ttf");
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
    text.SetFont(kit.bold);
    text.SetFontSize(kTextSize);
    text.SetColor(kit.ink);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);
    built->_panel = &panel.AddComponent<EditorPanel>();
    built->_panel->SetText(&text);

    // Two rows of buttons along the bottom, with the catalogue's choice (or the name being
    // typed) above them.
    engine::GameObject& bar =
        ScreenWidgets::Child(canvas.transform(), "EditBar", {0.0f, 0.0f}, {kBarWidth, kBarHeight});
    engine::RectTransform& barRect = engine::RectTransform::Of(bar);
    barRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    barRect.SetAnchoredPosition({0.0f, kMargin + kBarHeight / 2.0f});
    engine::GameObject& chosen =
        ScreenWidgets::Child(bar.transform(), "Choice", {0.0f, (kBarHeight - kChoiceHeight) / 2.0f},
                             {kBarWidth, kChoiceHeight});
    engine::Text& choiceText = ScreenWidgets::Label(chosen, kit.bold, setup.choice, kTextSize,
                                                    setup.typing ? kit.accent : kit.ink);
    const float step = kBarWidth / static_cast<float>(kPerRow);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const auto [action, caption] = kButtons[i];
        const float x = (static_cast<float>(i % kPerRow) + 0.5f) * step - kBarWidth / 2.0f;
        const float y = -kBarHeight / 2.0f + kButtonSize.y / 2.0f +
                        (i < kPerRow ? kButtonSize.y + kRowGap : 0.0f);
        const bool main = action == EditorAction::Add || action == EditorAction::Save ||
                          action == EditorAction::Play ||
                          (action == EditorAction::Name && setup.typing);
        const ScreenWidgets::LabelledButton button = ScreenWidgets::Button(
            bar.transform(), kit, caption, caption, main ? kit.accent : kit.secondary, {x, y},
            kButtonSize, kButtonTextSize);
        // The longer captions take two lines.
        button.label->SetWordWrapping(true);
        button.button->AddOnClickListener([act = setup.act, action = action] { act(action); });
    }
    scene.CreateGameObject("ScreenWatch").AddComponent<ScreenWatch>(setup.act);
    engine::GameObject& keys = scene.CreateGameObject("EditorKeys");
    auto& ring = keys.AddComponent<engine::FocusRing>();
    built->_keys = &keys.AddComponent<EditorKeys>();
    built->_keys->Configure(ring);
    if (setup.typing) built->_keys->Type(choiceText, *setup.typing, std::move(setup.named));

    // The catalogue's choice as the game draws it, at the storage
    // platform's depth so that it is lit like the items on it.
    built->_looks = std::make_shared<LookLibrary>(content);
    auto* camera = scene.FindWithTag("MainCamera");
    const float scale = canvas.GetComponent<engine::Canvas>()->ScaleFactor();
    const engine::Vector2 screen(app.ScreenSize());
    if (camera != nullptr && screen.y > screen.x) {
        // A tall screen: the room and the platform between the panel and the buttons (with the
        // choice's look above them), not under them.
        engine::CameraFraming::Band band;
        band.top = (2.0f * kMargin + kPanelSize.y) * scale / screen.y;
        band.bottom = (kMargin + kBarHeight + kPreviewLift + kPreviewRoom) * scale / screen.y;
        const RoomFraming extent = RoomFraming::Of(*room, engine::Vector3{0.0f});
        camera->GetComponent<engine::Camera>()->SetOrthographicSize(
            extent.FitCamera(camera->transform(), screen.x / screen.y, band));
    }
    const auto* platform = scene.FindObjectOfType<StoragePlatform>();
    if (camera != nullptr && platform != nullptr && !setup.choiceLook.empty()) {
        const engine::Camera& view = *camera->GetComponent<engine::Camera>();
        const float depth = view.WorldToScreenPoint(platform->transform().Position()).z;
        engine::GameObject& preview =
            scene.Instantiate(built->_looks->ItemTemplate(setup.choiceLook, cellSize));
        // Above the buttons, clear of the platform on a tall screen and between the room and
        // the platform on a wide one.
        const engine::Vector2 at{screen.x / 2.0f, (kMargin + kBarHeight + kPreviewLift) * scale};
        preview.transform().SetPosition(view.ScreenToWorldPoint({at.x, at.y, depth}));
        preview.transform().SetLocalScale(engine::Vector3{kPreviewScale});
    }
    return built;
}

}  // namespace game
