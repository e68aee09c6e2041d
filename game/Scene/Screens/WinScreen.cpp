/*
 * Builds the win screen and, separately, the particle effects for finishing a level. The screen is
 * a hidden full-screen root that carries the view, the win panel and the next-button logic; the
 * caption, reward and buttons are built below it and then handed to those components. Clicks on
 * the claim and no-thanks buttons go to NextButton, which the win panel also holds. The effects
 * sit in their own scene object and wait to be played.
 */
#include "game/Scene/Screens/WinScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/InGame/VFX/LevelFinishVFX.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/LandscapeAnchors.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/NextButton.h"
#include "game/UI/InGame/WinPanelUI.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The caption hangs from the top edge; it drops from above it (WinPanelUI's start position).
// It ends above the coin panel and restart button, which the win moves down to make room.
constexpr Vector2 kCaptionEnd{0.0f, -115.0f};
// Stacked up from the bottom edge as tightly as a finger allows, to leave the room the most.
constexpr Vector2 kRewardSize{520.0f, 150.0f};
// The heights are measured up from the bottom edge. Taken as the rows' middles, they give the
// share row 35 to 165, no-thanks 180 to 320, claim 340 to 500 and the reward 535 to 685. The gaps
// are only 15, 20 and 35 units, so a taller row or a changed height must be checked against its
// neighbours.
constexpr float kRewardHeight = 610.0f;
constexpr Vector2 kClaimSize{600.0f, 160.0f};
constexpr float kClaimHeight = 420.0f;
constexpr Vector2 kNoThanksSize{480.0f, 140.0f};
constexpr float kNoThanksHeight = 250.0f;
constexpr Vector2 kShareSize{440.0f, 130.0f};
constexpr float kShareHeight = 100.0f;
constexpr float kClaimPulseScale = 1.1f;
constexpr Color kAdBadge{0.36f, 0.3f, 0.55f, 1.0f};

// The position is set again after the anchors, so that it counts as an offset from the new anchor
// and not from the one the child was created with.
engine::GameObject& AnchoredChild(engine::Transform& parent, const char* name, Vector2 anchor,
                                  Vector2 position, Vector2 size) {
    engine::GameObject& object = ScreenWidgets::Child(parent, name, position, size);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return object;
}

// Buttons sit at a height above the bottom edge, whatever the screen's aspect.
void BottomAnchored(engine::Button& button, Vector2 position) {
    engine::RectTransform& rect = engine::RectTransform::Of(button.gameObject());
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition(position);
}

// On a wide screen the reward and its buttons stand in a column right of the room, a little
// lower, clear of the coin counter that the win brings down beside the bar.
void BesideOnWideScreens(engine::GameObject& object) {
    // The anchor lies 2% of the parent's height below its bottom edge: on a parent 1000 units
    // high, the whole column drops by 20. Giving every row the same pair keeps their spacing.
    object.AddComponent<LandscapeAnchors>().Configure({0.68f, -0.02f}, {0.68f, -0.02f});
}

// Makes a one-shot emitter that stays still until it is played. Gravity and colour are starting
// values; a caller may replace them afterwards, as the confetti does with its gravity.
engine::ParticleSystem& Burst(engine::Scene& scene, engine::Transform& parent, const char* name,
                              Vector3 position, Color color) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.SetPlayOnAwake(false);
    system.SetStartColor(color);
    system.SetGravity({0.0f, -3.0f, 0.0f});
    system.SetLooping(false);
    return system;
}

}  // namespace

WinScreen BuildWinScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = ScreenWidgets::Child(canvas, "WinScreen", {0, 0}, {0, 0});
    engine::RectTransform& rootRect = engine::RectTransform::Of(root);
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    auto& view = root.AddComponent<engine::View>();
    auto& winPanel = root.AddComponent<WinPanelUI>();
    auto& nextButton = root.AddComponent<NextButton>();

    engine::GameObject& caption =
        AnchoredChild(root.transform(), "Caption", {0.5f, 1.0f}, kCaptionEnd, {760.0f, 180.0f});
    ScreenWidgets::Picture(caption, UiArt::Picture::RoundedPanel, kit.accent, false);
    engine::GameObject& captionText =
        ScreenWidgets::Child(caption.transform(), "Label", {0, 0}, {720.0f, 170.0f});
    ScreenWidgets::Label(captionText, kit.bold, "Well done!", 100.0f, kit.onAccent);
    // The caption reaches 380 units to each side and a star is 130 wide, so a star centred at 440
    // starts at 375 and just overlaps the caption's edge.
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& star =
            ScreenWidgets::Child(caption.transform(), side < 0 ? "StarLeft" : "StarRight",
                                 {side * 440.0f, 40.0f}, {130.0f, 130.0f});
        ScreenWidgets::Picture(star, UiArt::Picture::Star, {1.0f, 0.8f, 0.25f, 1.0f}, false);
    }

    engine::GameObject& reward = AnchoredChild(root.transform(), "RewardPanel", {0.5f, 0.0f},
                                               {0.0f, kRewardHeight}, kRewardSize);
    ScreenWidgets::Picture(reward, UiArt::Picture::RoundedPanel, kit.panel, false);
    engine::GameObject& rewardText = ScreenWidgets::Child(reward.transform(), "Reward", {0, 0},
                                                          kRewardSize - Vector2{40.0f, 20.0f});
    // The text starts empty, as the amount isn't known yet. The label gets a bold font and a
    // sprite set besides the regular font, so that the reward text can mix them.
    engine::Text& rewardLabel = ScreenWidgets::Label(rewardText, kit.regular, "", 96.0f, kit.ink);
    rewardLabel.SetBoldFont(kit.bold);
    rewardLabel.SetSpriteSet(kit.inlineSprites);
    // Has no picture: it only marks a place in the reward panel and is returned for its position.
    engine::GameObject& coinStart =
        ScreenWidgets::Child(reward.transform(), "CoinFlightStart", {0, 0}, {120.0f, 120.0f});

    const ScreenWidgets::LabelledButton claim =
        ScreenWidgets::Button(root.transform(), kit, "ClaimX2", "x2", kit.accent,
                              {0.0f, kClaimHeight}, kClaimSize, 96.0f);
    // Re-anchors the button from where ScreenWidgets::Button put it, with the same height, so that
    // it is measured from the bottom edge like the reward panel.
    BottomAnchored(*claim.button, {0.0f, kClaimHeight});
    // The badge covers -285 to -155 across the button and the loading ring 180 to 280, which
    // leaves the middle free for "x2" and keeps both inside the button's half width of 300.
    engine::GameObject& badge = ScreenWidgets::Child(claim.button->transform(), "AdBadge",
                                                     {-220.0f, 0.0f}, {130.0f, 100.0f});
    ScreenWidgets::Picture(badge, UiArt::Picture::RoundedPanel, kAdBadge, false);
    engine::GameObject& badgeText =
        ScreenWidgets::Child(badge.transform(), "Label", {0, 0}, {120.0f, 90.0f});
    ScreenWidgets::Label(badgeText, kit.bold, "AD", 50.0f, kit.onAccent);
    engine::GameObject& adLoading = ScreenWidgets::Child(claim.button->transform(), "AdLoading",
                                                         {230.0f, 0.0f}, {100.0f, 100.0f});
    ScreenWidgets::Picture(adLoading, UiArt::Picture::Ring, kit.onAccent, false);

    const ScreenWidgets::LabelledButton noThanks =
        ScreenWidgets::Button(root.transform(), kit, "NoThanks", "No, thanks", kit.secondary,
                              {0.0f, kNoThanksHeight}, kNoThanksSize, 52.0f);
    BottomAnchored(*noThanks.button, {0.0f, kNoThanksHeight});

    // An empty rectangle that reserves the lowest row; its transform is returned so that a share
    // button can be placed under it.
    engine::GameObject& shareParent = AnchoredChild(root.transform(), "ShareButtonParent",
                                                    {0.5f, 0.0f}, {0.0f, kShareHeight}, kShareSize);
    // The caption is left out, so it keeps its place at the top centre on wide screens too.
    for (engine::GameObject* object :
         {&reward, &claim.button->gameObject(), &noThanks.button->gameObject(), &shareParent}) {
        BesideOnWideScreens(*object);
    }

    // The capture refers to the component on the root, not to a local variable, so the listener
    // still works after this function returns. It needs that component to live as long as the
    // button, which sits under the same root.
    claim.button->AddOnClickListener([&nextButton] { nextButton.OnClaimX2Click(); });
    noThanks.button->AddOnClickListener([&nextButton] { nextButton.OnNoThanksClick(); });
    nextButton.SetButtons(claim.button, noThanks.button);
    nextButton.SetAdLoading(&adLoading);
    // The caption was built at kCaptionEnd, and the panel gets the same value as the resting
    // place. Both have to change together.
    winPanel.SetCongratulationCaption(&engine::RectTransform::Of(caption), kCaptionEnd);
    winPanel.SetRewardLable(&rewardLabel);
    winPanel.SetBtnClaimX2(claim.button);
    winPanel.SetMaxScaleText(kClaimPulseScale);
    winPanel.SetNextButton(&nextButton);
    view.Hide(false);
    // The values fill WinScreen in the order of its fields, so adding or moving a field there
    // means doing the same here.
    return {&view,
            &winPanel,
            &nextButton,
            claim.button,
            noThanks.button,
            &rewardLabel,
            &engine::RectTransform::Of(caption),
            &adLoading,
            &engine::RectTransform::Of(shareParent),
            &engine::RectTransform::Of(coinStart)};
}

// The caller chooses the parent, and the emitters' positions are local to the root made here, so
// moving the root moves the whole effect.
LevelFinishVFX& BuildLevelFinishVFX(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("LevelFinishVFX", parent);
    engine::ParticleSystem& confetti =
        Burst(scene, root.transform(), "Confetti", {0.0f, 3.0f, 0.0f}, {1.0f, 0.8f, 0.3f, 1.0f});
    confetti.SetShape(engine::ParticleSystem::Shape::Sphere);
    confetti.SetShapeRadius(1.5f);
    confetti.SetStartSpeed(1.0f);
    confetti.SetStartSize(0.08f);
    confetti.SetStartLifetime(2.5f);
    // Lighter than the gravity set by Burst, so the confetti drifts down slowly. At 60 a second
    // for 2 seconds it emits about 120 pieces, and the last fade out 4.5 seconds after the start.
    confetti.SetGravity({0.0f, -0.8f, 0.0f});
    confetti.SetRateOverTime(60.0f);
    confetti.SetDuration(2.0f);
    engine::ParticleSystem* fireworks[2]{};
    for (int side = 0; side < 2; ++side) {
        // The two stand opposite each other across the root, on a diagonal: side 0 at {2, 0.5, -2}
        // and side 1 at {-2, 0.5, 2}.
        const float x = side == 0 ? 2.0f : -2.0f;
        engine::ParticleSystem& firework = Burst(
            scene, root.transform(), side == 0 ? "LeftFireworks" : "RightFireworks", {x, 0.5f, -x},
            side == 0 ? Color{0.95f, 0.45f, 0.5f, 1.0f} : Color{0.45f, 0.7f, 0.95f, 1.0f});
        firework.SetShapeAngle(20.0f);
        // Speed, gravity and lifetime go together: a spark going straight up at 4.5 loses 3 a
        // second, so after 1.4 seconds it has slowed to 0.3 and ends near the top of its path,
        // about 3.4 units up. A longer lifetime would show it falling back.
        firework.SetStartSpeed(4.5f);
        firework.SetStartSize(0.1f);
        firework.SetStartLifetime(1.4f);
        firework.SetRateOverTime(45.0f);
        firework.SetDuration(1.5f);
        fireworks[side] = &firework;
    }
    auto& vfx = root.AddComponent<LevelFinishVFX>();
    // The order matters, as all three have the same type: confetti, then side 0 (left), then side
    // 1 (right).
    vfx.SetParticleSystems(&confetti, fireworks[0], fireworks[1]);
    return vfx;
}

}  // namespace game
