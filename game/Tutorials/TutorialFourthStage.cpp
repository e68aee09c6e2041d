/*
 * Loops a drag hint with a rotation icon as one sequence, which start, stop and destruction all
 * kill. New end positions reach the hand without rebuilding the sequence.
 */
#include "game/Tutorials/TutorialFourthStage.h"

#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace game {

void TutorialFourthStage::SetDrag(engine::RectTransform* drag) {
    _drag.SetDrag(drag);
}

void TutorialFourthStage::SetRotationIcon(engine::UiImage* rotationIcon) {
    _rotationIcon = rotationIcon;
}

void TutorialFourthStage::SetDragPositions(engine::Vector2 start, engine::Vector2 end) {
    _drag.SetPositions(start, end);
}

void TutorialFourthStage::StartStage() {
    // Clears the icon before the stage is shown, as a stopped run may have left it partly visible.
    if (_rotationIcon) {
        engine::Color color = _rotationIcon->GetColor();
        color.a = 0.0f;
        _rotationIcon->SetColor(color);
    }
    _started = true;
    _dragSeq.Kill();
    SetVisible(true);
    if (!_drag.HasDrag() || !_rotationIcon) return;
    // As in the third stage: every run begins with the hand at the platform.
    _drag.Rewind();
    // One round takes 0.1 + 1.5 + 1.0 + 0.5 = 3.1 seconds and ends with the icon clear and the
    // hand at the start, so the restart shows no jump.
    engine::Sequence sequence = engine::NewSequence();
    sequence.Append(engine::TweenAlphaOf(*_rotationIcon, 1.0f, kIconInSeconds))
        .Append(_drag.Stroke(1.0f, kDragSeconds))
        .Append(engine::TweenAlphaOf(*_rotationIcon, 0.0f, kIconOutSeconds))
        .Append(_drag.Stroke(0.0f, kReturnSeconds))
        .SetLoops(-1, engine::LoopType::Restart);
    _dragSeq = sequence;
}

void TutorialFourthStage::StopStage() {
    _started = false;
    SetVisible(false);
    _dragSeq.Kill();
}

void TutorialFourthStage::OnDestroy() {
    // The strokes point into `_drag`, so they must not outlive this stage.
    _dragSeq.Kill();
}

}  // namespace game
