/*
 * Builds the four hint overlays under one full-screen root, from two templates: tap stages get a
 * ring and a finger, drag stages get a moving hand. The layout's points place the pictures first;
 * the stages and their pictures then go to a TutorialHintAnchors on the root, which can aim them
 * again later. The stages have to be built before that hand-over, because the tap pictures are
 * looked up by name among their children.
 */
#include "game/Scene/Screens/TutorialScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/Tutorials/TutorialFirstStage.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialHintAnchors.h"
#include "game/Tutorials/TutorialSecondStage.h"
#include "game/Tutorials/TutorialThirdStage.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kBottomCentre{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kRingSize{380.0f, 380.0f};
constexpr Vector2 kFingerSize{220.0f, 220.0f};
// The fingertip rests on the ring's middle.
constexpr Vector2 kFingerOffset{20.0f, -100.0f};
constexpr Vector2 kHandSize{240.0f, 240.0f};
constexpr Vector2 kRotationSize{200.0f, 200.0f};
// Around the hand's fingers, so it marks where to hold rather than an item above.
constexpr Vector2 kRotationOffset{0.0f, 60.0f};
constexpr engine::Color kHint{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject& FullScreen(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = ScreenWidgets::Child(parent, name, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(object).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return object;
}

// A full-screen overlay, hidden, that lets every touch through to the game under it.
engine::GameObject& Overlay(engine::Transform& parent, const std::string& name) {
    engine::GameObject& object = FullScreen(parent, name);
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return object;
}

// The position is an offset from the anchor, a single point in the parent, so the same numbers
// mean different places under kBottomCentre and kCentre.
engine::UiImage& Picture(engine::Transform& parent, const std::string& name, UiArt::Picture picture,
                         engine::Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::GameObject& object = ScreenWidgets::Child(parent, name, position, size);
    engine::RectTransform::Of(object).SetAnchors(anchor, anchor);
    return ScreenWidgets::Picture(object, picture, color, false);
}

// The ring is centred on the point and the finger is shifted by kFingerOffset from it. For the
// default design list point {0, 250} the finger stands at {20, 150}. Stage must offer
// SetBackground and SetTap, and the type decides what the overlay does with its pictures.
template <class Stage>
Stage& MakeTapStage(engine::Transform& parent, const std::string& name, const ScreenKit& kit,
                    Vector2 anchor, Vector2 point) {
    engine::GameObject& overlay = Overlay(parent, name);
    engine::Transform& at = overlay.transform();
    engine::UiImage& ring =
        Picture(at, "Highlight", UiArt::Picture::Ring, kit.accent, anchor, point, kRingSize);
    engine::UiImage& finger = Picture(at, "Finger", UiArt::Picture::Finger, kHint, anchor,
                                      point + kFingerOffset, kFingerSize);
    auto& stage = overlay.AddComponent<Stage>();
    stage.SetBackground(&ring);
    stage.SetTap(&finger);
    return stage;
}

// Start and end are both offsets from the bottom centre, since the hand is anchored there. The
// hand is built at the start, the same value the stage receives, so the picture and the stage
// agree before the first drag.
template <class Stage>
Stage& MakeDragStage(engine::Transform& parent, const std::string& name, Vector2 start,
                     Vector2 end) {
    engine::GameObject& overlay = Overlay(parent, name);
    engine::UiImage& hand = Picture(overlay.transform(), "Hand", UiArt::Picture::Hand, kHint,
                                    kBottomCentre, start, kHandSize);
    auto& stage = overlay.AddComponent<Stage>();
    stage.SetDrag(&hand.GetRectTransform());
    stage.SetDragPositions(start, end);
    return stage;
}

// A picture of a hint, by name.
engine::RectTransform& PartOf(const engine::Component& stage, const char* name) {
    // The result of Find is used at once, so the name must be that of a direct picture made by
    // MakeTapStage. Renaming "Highlight" or "Finger" there means renaming it in TapHintOf too.
    return engine::RectTransform::Of(stage.transform().Find(name)->gameObject());
}

// Carries the offset and the ring's width along with the pictures, so that the hint can be laid
// out again with the proportions it was built with. The ring is square, so its width stands for
// both sides.
TutorialHintAnchors::TapHint TapHintOf(TapHintStage& stage) {
    return {&stage, &PartOf(stage, "Highlight"), &PartOf(stage, "Finger"), kFingerOffset,
            kRingSize.x};
}

}  // namespace

TutorialScreen BuildTutorialScreen(engine::Transform& canvas, const ScreenKit& kit,
                                   const TutorialLayout& layout) {
    engine::GameObject& root = FullScreen(canvas, "Tutorial");
    engine::Transform& at = root.transform();

    TutorialScreen screen;
    screen.first = &MakeTapStage<TutorialFirstStage>(at, "TutorialFirstStage", kit, kBottomCentre,
                                                     layout.designListPoint);
    // The room's point is measured from the screen's centre, unlike the other three stages'
    // points.
    screen.second = &MakeTapStage<TutorialSecondStage>(at, "TutorialSecondStage", kit, kCentre,
                                                       layout.roomPoint);
    screen.third = &MakeDragStage<TutorialThirdStage>(at, "TutorialThirdStage", layout.dragStart,
                                                      layout.dragEnd);
    screen.fourth = &MakeDragStage<TutorialFourthStage>(at, "TutorialFourthStage", layout.dragStart,
                                                        layout.turnDragEnd);
    // Made a child of the fourth overlay, so that stage's canvas group fades it along with the
    // hand. With the default layout it stands at {-160, 1020} + {0, 60} = {-160, 1080}.
    engine::UiImage& rotation =
        Picture(screen.fourth->transform(), "Rotation", UiArt::Picture::Rotation, kit.accent,
                kBottomCentre, layout.turnDragEnd + kRotationOffset, kRotationSize);
    screen.fourth->SetRotationIcon(&rotation);
    auto& anchors = root.AddComponent<TutorialHintAnchors>();
    anchors.SetStages(screen.third, screen.fourth);
    anchors.SetRotationOffset(kRotationOffset);
    // The grip is a share of the hand's height, turned into units here: 0.3 of 240 gives {0, 72},
    // measured up from the hand's middle.
    anchors.SetHandGrip({0.0f, layout.handGrip * kHandSize.y});
    anchors.SetTapHints(TapHintOf(*screen.first), TapHintOf(*screen.second));
    return screen;
}

}  // namespace game
