/*
 * Lays out a yes-or-no dialog under a canvas and connects it to a QuestionPanel component on the
 * dialog's own root. The question, the detail and the caption of the yes button are created empty
 * and handed to that component through its setters, together with the cover. A press then goes
 * from either button through its listener to Agree or Decline. The caller receives the panel and
 * both buttons.
 */
#include "game/Scene/Screens/QuestionScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kPanelSize{840.0f, 640.0f};
constexpr Vector2 kButtonSize{640.0f, 150.0f};
constexpr float kQuestionSize = 64.0f;
constexpr float kDetailSize = 46.0f;
constexpr float kButtonTextSize = 56.0f;
constexpr engine::Color kDim{0.12f, 0.08f, 0.16f, 0.55f};

}  // namespace

QuestionScreen BuildQuestionScreen(engine::Transform& canvas, const ScreenKit& kit) {
    // The cover dims the whole screen, so nothing else can be pressed until it is answered.
    engine::GameObject& cover =
        ScreenWidgets::Child(canvas, "QuestionScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    // Opposite corner anchors with a zero size make the cover follow the canvas at any resolution.
    engine::RectTransform::Of(cover).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    cover.AddComponent<engine::UiImage>().SetColor(kDim);
    engine::GameObject& panelObject =
        ScreenWidgets::Child(cover.transform(), "Panel", {0.0f, 0.0f}, kPanelSize);
    auto& panelImage = panelObject.AddComponent<engine::UiImage>();
    panelImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    panelImage.SetColor(kit.panel);
    engine::Transform& panel = panelObject.transform();

    engine::GameObject& questionObject =
        ScreenWidgets::Child(panel, "Question", {0.0f, 220.0f}, {kPanelSize.x - 60.0f, 90.0f});
    engine::Text& question =
        ScreenWidgets::Label(questionObject, kit.bold, "", kQuestionSize, kit.ink);
    engine::GameObject& detailObject =
        ScreenWidgets::Child(panel, "Detail", {0.0f, 100.0f}, {kPanelSize.x - 80.0f, 130.0f});
    engine::Text& detail =
        ScreenWidgets::Label(detailObject, kit.regular, "", kDetailSize, kit.ink);
    detail.SetWordWrapping(true);
    // The caption stays empty here because its label is handed to the panel below, while the other
    // button keeps its fixed "cancel". Each is 150 high, so centres at -60 and -230 leave a gap of
    // 20.
    const ScreenWidgets::LabelledButton yes = ScreenWidgets::Button(
        panel, kit, "Yes", "", kit.accent, {0.0f, -60.0f}, kButtonSize, kButtonTextSize);
    const ScreenWidgets::LabelledButton no = ScreenWidgets::Button(
        panel, kit, "No", "cancel", kit.secondary, {0.0f, -230.0f}, kButtonSize, kButtonTextSize);

    auto& asking = cover.AddComponent<QuestionPanel>();
    asking.SetQuestion(&question);
    asking.SetDetail(&detail);
    asking.SetYesLable(yes.label);
    asking.SetCover(&cover);
    // The listeners copy this pointer, so they still work after the function's locals are gone.
    QuestionPanel* target = &asking;
    yes.button->AddOnClickListener([target] { target->Agree(); });
    no.button->AddOnClickListener([target] { target->Decline(); });
    return {&asking, yes.button, no.button};
}

}  // namespace game
