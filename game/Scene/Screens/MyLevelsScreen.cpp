/*
 * Builds the "My levels" list that lies over the settings: a dimming root, a panel with a title
 * and a notice, a fixed number of rows, and three buttons along the bottom. The order matters: the
 * rows are built first, then handed to a MyLevelsPanel on the root, and only then do the buttons
 * get their listeners, since these call that panel. A press on a row passes on the row's place on
 * the screen, not a level. The texts of the rows and the notice start empty.
 */
#include "game/Scene/Screens/MyLevelsScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/MyLevelsPanel.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;

// As tall as the settings panel: a landscape phone has room for no more.
constexpr Vector2 kPanelSize{900.0f, 1240.0f};
constexpr Vector2 kRowSize{840.0f, 200.0f};
constexpr Vector2 kRowButtonSize{170.0f, 140.0f};
constexpr Vector2 kPageButtonSize{250.0f, 140.0f};
// The rows step down by their own height from here, so they touch: the first spans 370 to 170, the
// second 170 to -30. Four end at -430, above the page buttons, whose top is at -530 + 70 = -460; a
// fifth would run into them.
constexpr float kFirstRowY = 270.0f;
constexpr float kTitleSize = 80.0f;
constexpr float kNameSize = 50.0f;
// A name may shrink from 50 down to 50 * 0.3 = 15.
constexpr float kNameMinimumScale = 0.3f;
constexpr float kRowButtonTextSize = 44.0f;
// The smallest words of the list, still 14 points on a dense phone.
constexpr float kProblemSize = 44.0f;
constexpr float kNoticeSize = 44.0f;
constexpr float kButtonTextSize = 52.0f;
constexpr engine::Color kDim{0.12f, 0.08f, 0.16f, 0.55f};
constexpr engine::Color kProblemInk{0.70f, 0.22f, 0.25f, 1.0f};

engine::Text& WrappedLabel(engine::GameObject& object, const ScreenKit& kit, float size,
                           engine::Color color) {
    engine::Text& label = ScreenWidgets::Label(object, kit.regular, "", size, color);
    label.SetWordWrapping(true);
    return label;
}

}  // namespace

MyLevelsScreen BuildMyLevelsScreen(engine::Transform& settingsRoot, engine::View& settingsView,
                                   const ScreenKit& kit) {
    // Dims the settings behind it, as the comfort switches do.
    engine::GameObject& root =
        ScreenWidgets::Child(settingsRoot, "MyLevels", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The image spans the whole root, so it also keeps touches from the settings underneath.
    root.AddComponent<engine::UiImage>().SetColor(kDim);
    engine::GameObject& panelObject =
        ScreenWidgets::Child(root.transform(), "Panel", {0.0f, 0.0f}, kPanelSize);
    auto& panelImage = panelObject.AddComponent<engine::UiImage>();
    panelImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    panelImage.SetColor(kit.panel);
    engine::Transform& panel = panelObject.transform();

    ScreenWidgets::Label(
        ScreenWidgets::Child(panel, "Title", {0.0f, 560.0f}, {kPanelSize.x, 100.0f}), kit.bold,
        "My levels", kTitleSize, kit.ink);
    engine::GameObject& noticeObject =
        ScreenWidgets::Child(panel, "Notice", {0.0f, 430.0f}, {kRowSize.x, 120.0f});
    engine::Text& notice = WrappedLabel(noticeObject, kit, kNoticeSize, kit.ink);

    MyLevelsScreen screen;
    // An index here and in screen.play and screen.share must mean the same row, since the
    // listeners pass it on to the panel.
    std::vector<MyLevelsPanel::Row> rows;
    for (int row = 0; row < MyLevelsScreen::kRows; ++row) {
        const std::string name = "Row" + std::to_string(row + 1);
        engine::GameObject& rowObject = ScreenWidgets::Child(
            panel, name, {0.0f, kFirstRowY - static_cast<float>(row) * kRowSize.y}, kRowSize);
        engine::Transform& parts = rowObject.transform();
        // The name's box ends at x = -200 + 220 = 20 and the Play button begins at 125 - 85 = 40,
        // so a full name stops short of it.
        engine::GameObject& nameObject =
            ScreenWidgets::Child(parts, "Name", {-200.0f, 50.0f}, {440.0f, 90.0f});
        engine::Text& nameLabel =
            ScreenWidgets::Label(nameObject, kit.bold, "", kNameSize, kit.ink);
        nameLabel.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Left);
        // A long name goes onto two lines, smaller, rather than under the buttons.
        nameLabel.SetWordWrapping(true);
        nameLabel.SetMinimumScale(kNameMinimumScale);
        engine::GameObject& problemObject =
            ScreenWidgets::Child(parts, "Problem", {0.0f, -50.0f}, {kRowSize.x, 100.0f});
        engine::Text& problem = WrappedLabel(problemObject, kit, kProblemSize, kProblemInk);
        problem.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Left);
        const ScreenWidgets::LabelledButton play =
            ScreenWidgets::Button(parts, kit, "Play", "Play", kit.accent, {125.0f, 30.0f},
                                  kRowButtonSize, kRowButtonTextSize);
        const ScreenWidgets::LabelledButton share =
            ScreenWidgets::Button(parts, kit, "Share", "Share level", kit.secondary,
                                  {325.0f, 30.0f}, kRowButtonSize, kRowButtonTextSize);
        // Two words at size 44 are too wide for one line on a button of 170.
        share.label->SetWordWrapping(true);
        screen.play[static_cast<std::size_t>(row)] = play.button;
        screen.share[static_cast<std::size_t>(row)] = share.button;
        // The last two are both game objects, so a swapped Play and Share would compile unnoticed.
        rows.push_back({&rowObject, &nameLabel, &problem, &play.button->gameObject(),
                        &share.button->gameObject()});
    }
    // Three buttons 250 wide with centres 290 apart leave gaps of 40, and the outer edges at 415
    // stay inside the panel's half width of 450.
    const ScreenWidgets::LabelledButton previous =
        ScreenWidgets::Button(panel, kit, "Previous", "previous", kit.secondary, {-290.0f, -530.0f},
                              kPageButtonSize, kButtonTextSize);
    const ScreenWidgets::LabelledButton next =
        ScreenWidgets::Button(panel, kit, "Next", "next", kit.secondary, {0.0f, -530.0f},
                              kPageButtonSize, kButtonTextSize);
    const ScreenWidgets::LabelledButton close =
        ScreenWidgets::Button(panel, kit, "Close", "close", kit.accent, {290.0f, -530.0f},
                              kPageButtonSize, kButtonTextSize);

    auto& list = root.AddComponent<MyLevelsPanel>();
    // The vector is moved away here, so the loop below takes the buttons from `screen` instead.
    list.SetRows(std::move(rows));
    list.SetNotice(&notice);
    list.SetPageButtons(&previous.button->gameObject(), &next.button->gameObject());
    list.SetPanel(&root, &settingsView);
    // The listeners outlive this function, so they copy this pointer and the row number; a
    // reference to a local would dangle. The panel sits on the root above the buttons and has to
    // live as long as they can be pressed.
    MyLevelsPanel* target = &list;
    for (int row = 0; row < MyLevelsScreen::kRows; ++row) {
        const std::size_t at = static_cast<std::size_t>(row);
        screen.play[at]->AddOnClickListener([target, row] { target->Play(row); });
        screen.share[at]->AddOnClickListener([target, row] { target->Share(row); });
    }
    previous.button->AddOnClickListener([target] { target->PreviousPage(); });
    next.button->AddOnClickListener([target] { target->NextPage(); });
    close.button->AddOnClickListener([target] { target->HidePanel(); });
    screen.panel = &list;
    screen.previousButton = previous.button;
    screen.nextButton = next.button;
    screen.closeButton = close.button;
    screen.notice = &notice;
    return screen;
}

}  // namespace game
