#include "game/Tutorials/TutorialThirdStage.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialThirdStage::SetDrag(engine::RectTransform* drag) {
    _drag = drag;
}

void TutorialThirdStage::SetDragPositions(engine::Vector2 start, engine::Vector2 end) noexcept {
    _dragStartPosition = start;
    _dragEndPosition = end;
}

void TutorialThirdStage::StartStage() {
    _started = true;
    _dragSeq.Kill();
    SetVisible(true);
    if (!_drag) return;
    // The loop rewinds to where its first pass began, so a restart begins at the platform
    // rather than wherever the stopped hand was left.
    _drag->SetAnchoredPosition(_dragStartPosition);
    engine::Sequence sequence = engine::NewSequence();
    sequence.Append(engine::TweenAnchoredPosition(*_drag, _dragEndPosition, kDragSeconds))
        .Append(engine::TweenAnchoredPosition(*_drag, _dragStartPosition, kReturnSeconds))
        .SetLoops(-1, engine::LoopType::Restart);
    _dragSeq = sequence;
}

void TutorialThirdStage::StopStage() {
    _started = false;
    SetVisible(false);
    _dragSeq.Kill();
}

}  // namespace game
