#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "game/Tutorials/TutorialStage.h"

namespace engine {
class RectTransform;
}

namespace game {

// A hand dragging from the storage platform into the room: place the first item.
class TutorialThirdStage final : public TutorialStage {
public:
    static constexpr float kDragSeconds = 1.5f;
    static constexpr float kReturnSeconds = 0.5f;

    void StartStage() override;
    void StopStage() override;

    void SetDrag(engine::RectTransform* drag);
    // Anchored positions of the hand, at the platform and in the room.
    void SetDragPositions(engine::Vector2 start, engine::Vector2 end) noexcept;

private:
    engine::Ref<engine::RectTransform> _drag;
    engine::Vector2 _dragStartPosition{0.0f};
    engine::Vector2 _dragEndPosition{0.0f};
    engine::Sequence _dragSeq;
};

}  // namespace game
