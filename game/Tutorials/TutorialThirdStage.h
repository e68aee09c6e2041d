#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "game/Tutorials/DragHint.h"
#include "game/Tutorials/TutorialStage.h"

namespace game {

// A hand dragging from the storage platform into the room: place the first item.
class TutorialThirdStage final : public TutorialStage {
public:
    static constexpr float kDragSeconds = 1.5f;
    static constexpr float kReturnSeconds = 0.5f;

    void StartStage() override;
    void StopStage() override;

    void SetDrag(engine::RectTransform* drag);
    // Anchored positions of the hand, at the platform and in the room; a running stroke follows
    // them where they move.
    void SetDragPositions(engine::Vector2 start, engine::Vector2 end);
    [[nodiscard]] const DragHint& Drag() const noexcept { return _drag; }

protected:
    void OnDestroy() override;

private:
    DragHint _drag;
    engine::Sequence _dragSeq;
};

}  // namespace game
