/*
 * Builds the settings screen: a main panel of button rows, and three overlays above it for
 * confirming a clear, for the comfort switches and for the player's levels. The rows are laid from
 * the top down by two local helpers that share one running height, so the order of their calls is
 * the order on the screen. SettingsPanel is added once the widgets exist, receives the labels and
 * overlays it works with, and is the target of most listeners; "My levels" calls its own panel
 * directly. Buttons that are not offered come back as null.
 */
#include "game/Scene/Screens/SettingsScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/MyLevelsPanel.h"
#include "game/UI/Common/SettingsPanel.h"
#include "game/UI/Common/UiArt.h"
#include "game/Version.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kPanelSize{840.0f, 1240.0f};
constexpr Vector2 kQuestionSize{760.0f, 620.0f};
constexpr Vector2 kComfortSize{760.0f, 880.0f};
// The panel's rows: a little lower than the other buttons, so that six fit a landscape phone,
// and still a finger's 44 points at the smallest scale; two buttons side by side on the last.
constexpr Vector2 kRowSize{640.0f, 132.0f};
// Two halves of 310 centred at -165 and 165 run from -320 to -10 and from 10 to 320, so together
// they are as wide as a full row of 640, with a gap of 20.
constexpr Vector2 kHalfButtonSize{310.0f, 132.0f};
// The rows stand around this height, between the notice under the title and the version.
constexpr float kRowsMiddleY = -60.0f;
// Sound and vibration, recording, my levels, clear progress, comfort and close.
constexpr int kRowsAlways = 5;
// From centre to centre: rows 132 high leave 18 between them.
constexpr float kRowStep = 150.0f;
constexpr float kHalfOffsetX = 165.0f;
// For the buttons of the question and comfort overlays; the main panel's rows use kRowSize.
constexpr Vector2 kButtonSize{640.0f, 150.0f};
constexpr float kTitleSize = 80.0f;
constexpr float kButtonTextSize = 56.0f;
// "Record this session: off" is the longest label; it still fits the button at this size.
constexpr float kRecordingTextSize = 46.0f;
constexpr float kNoticeSize = 48.0f;
// The smallest words of the panel, still 14 points on a dense phone.
constexpr float kVersionSize = 44.0f;
constexpr engine::Color kDim{0.12f, 0.08f, 0.16f, 0.55f};
// Clearing the progress cannot be undone, so its button is the one that looks different.
constexpr engine::Color kClearColor{0.86f, 0.42f, 0.45f, 1.0f};

// A full-width button for the overlays, centred horizontally at height `y` from the middle of its
// parent. Unlike the row helpers below, it leaves the placing to the caller.
ScreenWidgets::LabelledButton MakeButton(engine::Transform& parent, const ScreenKit& kit,
                                         const std::string& name, const std::string& text,
                                         engine::Color color, float y) {
    return ScreenWidgets::Button(parent, kit, name, text, color, {0.0f, y}, kButtonSize,
                                 kButtonTextSize);
}

}  // namespace

// `offers` decides which optional buttons exist. Save replay adds a row of its own and so shifts
// all the others, while Create only shares the row of "My levels" and leaves the count unchanged.
SettingsScreen BuildSettingsScreen(engine::Transform& canvas, const ScreenKit& kit,
                                   SettingsOffers offers) {
    engine::GameObject& root =
        ScreenWidgets::Child(canvas, "SettingsScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The dimmed backdrop also keeps touches off the game behind the panel.
    root.AddComponent<engine::UiImage>().SetColor(kDim);
    auto& view = root.AddComponent<engine::View>();
    view.SetHiddenScale(0.9f);

    engine::GameObject& panelObject =
        ScreenWidgets::Child(root.transform(), "Panel", {0.0f, 0.0f}, kPanelSize);
    auto& panelImage = panelObject.AddComponent<engine::UiImage>();
    panelImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    panelImage.SetColor(kit.panel);
    engine::Transform& panel = panelObject.transform();

    engine::GameObject& title =
        ScreenWidgets::Child(panel, "Title", {0.0f, 500.0f}, {kPanelSize.x, 120.0f});
    ScreenWidgets::Label(title, kit.bold, "Settings", kTitleSize, kit.ink);

    // The full-width rows, one under the other from the top.
    const int rows = kRowsAlways + (offers.saveReplay ? 1 : 0);
    // The centre of the first row, chosen so that the rows stand evenly around kRowsMiddleY. Five
    // rows start at -60 + 150 * 4 / 2 = 240 and end at -360; with the replay row, six start at 315
    // and end at -435. A row added below must be counted in `rows` too, or the group is no longer
    // centred.
    float rowY = kRowsMiddleY + kRowStep * static_cast<float>(rows - 1) * 0.5f;
    // Places a button at the current height and moves that height one step down. It changes `rowY`
    // by reference, so each call takes the next free row.
    const auto row = [&](const std::string& name, const std::string& text, engine::Color color,
                         float textSize) {
        const ScreenWidgets::LabelledButton made =
            ScreenWidgets::Button(panel, kit, name, text, color, {0.0f, rowY}, kRowSize, textSize);
        rowY -= kRowStep;
        return made;
    };
    // Two buttons side by side on a row; the left one alone takes the whole row.
    const auto pair = [&](const std::string& leftName, const std::string& leftText,
                          engine::Color leftColor, const std::string& rightName,
                          const std::string& rightText, engine::Color rightColor, bool withRight,
                          float textSize) {
        // Here row() already moves the height on, so this branch returns before the step below;
        // otherwise an empty row would be left. The missing right button is a pair of null
        // pointers.
        if (!withRight)
            return std::pair{row(leftName, leftText, leftColor, textSize),
                             ScreenWidgets::LabelledButton{nullptr, nullptr}};
        const auto made =
            std::pair{ScreenWidgets::Button(panel, kit, leftName, leftText, leftColor,
                                            {-kHalfOffsetX, rowY}, kHalfButtonSize, textSize),
                      ScreenWidgets::Button(panel, kit, rightName, rightText, rightColor,
                                            {kHalfOffsetX, rowY}, kHalfButtonSize, textSize)};
        // One step for both buttons, taken only after the two have been placed at the same height.
        rowY -= kRowStep;
        return made;
    };
    const auto [sound, vibration] = pair("Sound", "sound: on", kit.secondary, "Vibration",
                                         "vibration: on", kit.secondary, true, kRecordingTextSize);
    const ScreenWidgets::LabelledButton recording =
        row("Recording", "Record this session: on", kit.secondary, kRecordingTextSize);
    // Without Create, "My levels" fills the row in the larger text size of 56; sharing it, both
    // captions drop to 46 to fit the half width. `create.button` is then null or set according to
    // the offer, and the caller has to check it.
    const auto [myLevels, create] =
        pair("MyLevels", "My levels", kit.secondary, "Create", "Create", kit.secondary,
             offers.create, offers.create ? kRecordingTextSize : kButtonTextSize);
    // When not offered, no row is used and both pointers are null, in step with the row count
    // above.
    const ScreenWidgets::LabelledButton saveReplay =
        offers.saveReplay ? row("SaveReplay", "Save replay", kit.secondary, kButtonTextSize)
                          : ScreenWidgets::LabelledButton{nullptr, nullptr};
    const ScreenWidgets::LabelledButton clear =
        row("ClearProgress", "clear progress", kClearColor, kButtonTextSize);
    const auto [comfort, close] = pair("Comfort", "comfort", kit.secondary, "Close", "close",
                                       kit.accent, true, kButtonTextSize);

    // Empty until there is something to say; the text goes to SettingsPanel and also back to the
    // caller.
    engine::GameObject& noticeObject =
        ScreenWidgets::Child(panel, "Notice", {0.0f, 410.0f}, {kPanelSize.x, 60.0f});
    engine::Text& notice = ScreenWidgets::Label(noticeObject, kit.bold, "", kNoticeSize, kit.ink);
    engine::GameObject& versionObject =
        ScreenWidgets::Child(panel, "Version", {0.0f, -590.0f}, {kPanelSize.x, 60.0f});
    engine::Text& version = ScreenWidgets::Label(
        versionObject, kit.regular, "version " + std::string(GameVersion()), kVersionSize, kit.ink);

    // The question dims the whole screen, so nothing else can be pressed until it is answered.
    engine::GameObject& question =
        ScreenWidgets::Child(root.transform(), "ClearQuestion", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(question).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    question.AddComponent<engine::UiImage>().SetColor(kDim);
    engine::GameObject& questionPanel =
        ScreenWidgets::Child(question.transform(), "Panel", {0.0f, 0.0f}, kQuestionSize);
    auto& questionImage = questionPanel.AddComponent<engine::UiImage>();
    questionImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    questionImage.SetColor(kit.panel);
    engine::GameObject& ask = ScreenWidgets::Child(questionPanel.transform(), "Question",
                                                   {0.0f, 200.0f}, {kQuestionSize.x, 90.0f});
    ScreenWidgets::Label(ask, kit.bold, "Clear all progress?", kTitleSize * 0.8f, kit.ink);
    engine::GameObject& warn = ScreenWidgets::Child(questionPanel.transform(), "Warning",
                                                    {0.0f, 110.0f}, {kQuestionSize.x, 60.0f});
    ScreenWidgets::Label(warn, kit.bold, "It cannot be undone.", kNoticeSize, kit.ink);
    // At 150 high, centres at -30 and -210 leave 30 between the two answers.
    const ScreenWidgets::LabelledButton confirm =
        MakeButton(questionPanel.transform(), kit, "ConfirmClear", "clear", kClearColor, -30.0f);
    const ScreenWidgets::LabelledButton keep =
        MakeButton(questionPanel.transform(), kit, "Keep", "keep", kit.secondary, -210.0f);

    // The comfort switches, over the panel like the question.
    engine::GameObject& comfortScreen =
        ScreenWidgets::Child(root.transform(), "ComfortPanel", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(comfortScreen).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    comfortScreen.AddComponent<engine::UiImage>().SetColor(kDim);
    engine::GameObject& comfortPanel =
        ScreenWidgets::Child(comfortScreen.transform(), "Panel", {0.0f, 0.0f}, kComfortSize);
    auto& comfortImage = comfortPanel.AddComponent<engine::UiImage>();
    comfortImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    comfortImage.SetColor(kit.panel);
    engine::Transform& comfortParts = comfortPanel.transform();
    ScreenWidgets::Label(
        ScreenWidgets::Child(comfortParts, "Title", {0.0f, 340.0f}, {kComfortSize.x, 110.0f}),
        kit.bold, "Comfort", kTitleSize, kit.ink);
    // The three switches stand 170 apart, which leaves 20 between them; "done" is 180 below the
    // last, set off a little and ending 35 above the panel's lower edge.
    const ScreenWidgets::LabelledButton motion =
        MakeButton(comfortParts, kit, "ReduceMotion", "reduce motion: off", kit.secondary, 190.0f);
    const ScreenWidgets::LabelledButton text =
        MakeButton(comfortParts, kit, "LargerText", "larger text: off", kit.secondary, 20.0f);
    const ScreenWidgets::LabelledButton turn =
        MakeButton(comfortParts, kit, "TurnDelay", "turn: after a pause", kit.secondary, -150.0f);
    const ScreenWidgets::LabelledButton done =
        MakeButton(comfortParts, kit, "ComfortDone", "done", kit.accent, -330.0f);

    // Over everything of the settings, like the question and the comfort switches.
    const MyLevelsScreen list = BuildMyLevelsScreen(root.transform(), view, kit);
    // Taken out of the result so that the listener copies only the panel's pointer and does not
    // refer to the local `list`.
    MyLevelsPanel* levels = list.panel;
    myLevels.button->AddOnClickListener([levels] { levels->ShowPanel(); });

    // Added after the widgets because the setters need their addresses. The toggles get labels,
    // not buttons: the captions belong to the component, while the presses reach it through the
    // listeners below.
    auto& settings = root.AddComponent<SettingsPanel>();
    settings.SetView(&view);
    settings.SetSoundLable(sound.label);
    settings.SetVibrationLable(vibration.label);
    settings.SetRecordingLable(recording.label);
    settings.SetClearConfirmation(&question);
    settings.SetNotice(&notice);
    settings.SetComfortPanel(&comfortScreen);
    settings.SetComfortLabels(motion.label, text.label, turn.label);
    SettingsPanel* target = &settings;
    sound.button->AddOnClickListener([target] { target->ToggleSound(); });
    vibration.button->AddOnClickListener([target] { target->ToggleVibration(); });
    recording.button->AddOnClickListener([target] { target->ToggleRecording(); });
    // The one listener here whose button may be absent, so it needs the check.
    if (saveReplay.button != nullptr)
        saveReplay.button->AddOnClickListener([target] { target->SaveReplay(); });
    comfort.button->AddOnClickListener([target] { target->ShowComfortPanel(); });
    motion.button->AddOnClickListener([target] { target->ToggleReduceMotion(); });
    text.button->AddOnClickListener([target] { target->ToggleLargerText(); });
    turn.button->AddOnClickListener([target] { target->NextTurnDelay(); });
    done.button->AddOnClickListener([target] { target->HideComfortPanel(); });
    // Clearing takes two presses: this one only asks, and the question's own buttons then confirm
    // or cancel. Connecting this button straight to ConfirmClearData would skip the question.
    clear.button->AddOnClickListener([target] { target->RequestClearData(); });
    close.button->AddOnClickListener([target] { target->ExitView(); });
    confirm.button->AddOnClickListener([target] { target->ConfirmClearData(); });
    keep.button->AddOnClickListener([target] { target->CancelClearData(); });

    // Hides the root's view, and the overlays with it, since they are all built under that root.
    view.Hide(false);
    // Filled by position, and most entries are button pointers, so a wrong order would compile
    // without complaint. Keep it in step with the fields of SettingsScreen. The replay and create
    // buttons may be null.
    return {&view,           &settings,         sound.button,  vibration.button, recording.button,
            myLevels.button, saveReplay.button, create.button, clear.button,     close.button,
            confirm.button,  keep.button,       &notice,       &version,         list};
}

}  // namespace game
