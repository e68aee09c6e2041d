#include "game/Tutorials/TutorialThirdStage.h"

#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialThirdStage::SetDrag(engine::RectTransform* drag) {
    _drag.SetDrag(drag);
}

void TutorialThirdStage::SetDragPositions(engine::Vector2 start, engine::Vector2 end) {
    _drag.SetPositions(start, end);
}

void TutorialThirdStage::StartStage() {
    _started = true;
    _dragSeq.Kill();
    SetVisible(true);
    if (!_drag.HasDrag()) return;
    // The loop rewinds to where its first pass began, so a restart begins at the platform
    // rather than wherever the stopped hand was left.
    _drag.Rewind();
    engine::Sequence sequence = engine::NewSequence();
    sequence.Append(_drag.Stroke(1.0f, kDragSeconds))
        .Append(_drag.Stroke(0.0f, kReturnSeconds))
        .SetLoops(-1, engine::LoopType::Restart);
    _dragSeq = sequence;
}

void TutorialThirdStage::StopStage() {
    _started = false;
    SetVisible(false);
    _dragSeq.Kill();
}

void TutorialThirdStage::OnDestroy() {
    _dragSeq.Kill();
}

}  // namespace game
