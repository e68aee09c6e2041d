#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "game/Tutorials/DragHint.h"
#include "game/Tutorials/TutorialStage.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

// The hand drags again while a rotation symbol flashes up: an item turns to the other wall.
class TutorialFourthStage final : public TutorialStage {
public:
    static constexpr float kIconInSeconds = 0.1f;
    static constexpr float kDragSeconds = 1.5f;
    static constexpr float kIconOutSeconds = 1.0f;
    static constexpr float kReturnSeconds = 0.5f;

    void StartStage() override;
    void StopStage() override;

    void SetDrag(engine::RectTransform* drag);
    void SetRotationIcon(engine::UiImage* rotationIcon);
    // Anchored positions of the hand, at the platform and in the room; a running stroke follows
    // them where they move.
    void SetDragPositions(engine::Vector2 start, engine::Vector2 end);
    [[nodiscard]] const DragHint& Drag() const noexcept { return _drag; }
    [[nodiscard]] engine::UiImage* RotationIcon() const noexcept { return _rotationIcon.Get(); }

protected:
    void OnDestroy() override;

private:
    DragHint _drag;
    engine::Ref<engine::UiImage> _rotationIcon;
    engine::Sequence _dragSeq;
};

}  // namespace game
