/*
 * Shows a heading followed by the progress or result of one verdict at a time. Show takes it as a
 * future, which Update polls without waiting; Work takes a judging, which Update steps until the
 * slice budget is spent. Starting either drops the other, and _ready ends the work once a result
 * is up.
 */
#include "game/Editor/EditorPanel.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/InGame/Solver/LevelJudging.h"

namespace game {

EditorPanel::EditorPanel() = default;
EditorPanel::~EditorPanel() = default;

void EditorPanel::SetText(engine::Text* text) {
    _text = text;
}

void EditorPanel::Show(std::string heading, std::future<std::string> verdict) {
    _heading = std::move(heading);
    _verdict = std::move(verdict);
    _judging.reset();
    // Nothing to work out (not a level yet): the heading says it all.
    _ready = !_verdict.valid();
    Put(_ready ? _heading : _heading + "proving...");
    Update();
}

void EditorPanel::Work(std::string heading, std::unique_ptr<LevelJudging> judging) {
    _heading = std::move(heading);
    _verdict = {};
    _judging = std::move(judging);
    _ready = false;
    _longest = std::chrono::microseconds{0};
    _slices = 0;
    Put(_heading + "proving...");
}

void EditorPanel::Update() {
    // get() leaves the future invalid, so later frames skip this branch and stop at _ready.
    if (_verdict.valid()) {
        if (_verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        _ready = true;
        Put(_heading + _verdict.get());
        return;
    }
    if (!_judging || _ready) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool done = false;
    while (!done && Clock::now() - start < kSliceBudget) done = _judging->Step();
    // Taken after the loop, so it includes the overrun of a last step begun within the budget.
    _longest = std::max(
        _longest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    ++_slices;
    const LevelVerdict& verdict = _judging->Verdict();
    if (done) {
        _ready = true;
        Put(_heading + verdict.Summary());
    } else if (verdict.outcome == SolveOutcome::Solved) {
        Put(_heading + "solvable, measuring...");
    }
}

void EditorPanel::Put(std::string text) {
    // A sliced verdict can put the same text frame after frame; the label is set only on a change.
    if (text == _shown) return;
    _shown = std::move(text);
    if (_text) _text->SetText(_shown);
}

}  // namespace game
