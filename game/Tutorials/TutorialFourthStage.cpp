#include "game/Tutorials/TutorialFourthStage.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace game {

void TutorialFourthStage::SetDrag(engine::RectTransform* drag) {
    _drag = drag;
}

void TutorialFourthStage::SetRotationIcon(engine::UiImage* rotationIcon) {
    _rotationIcon = rotationIcon;
}

void TutorialFourthStage::SetDragPositions(engine::Vector2 start, engine::Vector2 end) noexcept {
    _dragStartPosition = start;
    _dragEndPosition = end;
}

void TutorialFourthStage::StartStage() {
    if (_rotationIcon) {
        engine::Color color = _rotationIcon->GetColor();
        color.a = 0.0f;
        _rotationIcon->SetColor(color);
    }
    _started = true;
    _dragSeq.Kill();
    SetVisible(true);
    if (!_drag || !_rotationIcon) return;
    // As in the third stage: every run begins with the hand at the platform.
    _drag->SetAnchoredPosition(_dragStartPosition);
    engine::Sequence sequence = engine::NewSequence();
    sequence.Append(engine::TweenAlphaOf(*_rotationIcon, 1.0f, kIconInSeconds))
        .Append(engine::TweenAnchoredPosition(*_drag, _dragEndPosition, kDragSeconds))
        .Append(engine::TweenAlphaOf(*_rotationIcon, 0.0f, kIconOutSeconds))
        .Append(engine::TweenAnchoredPosition(*_drag, _dragStartPosition, kReturnSeconds))
        .SetLoops(-1, engine::LoopType::Restart);
    _dragSeq = sequence;
}

void TutorialFourthStage::StopStage() {
    _started = false;
    SetVisible(false);
    _dragSeq.Kill();
}

}  // namespace game
