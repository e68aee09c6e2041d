#include "game/Editor/EditorPanel.h"

#include <chrono>

#include "engine/ui/Text.h"

namespace game {

void EditorPanel::Show(std::future<std::string> verdict) {
    _verdict = std::move(verdict);
    if (_text) _text->SetText("proving...");
    Update();
}

void EditorPanel::Update() {
    if (!_verdict.valid() ||
        _verdict.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const std::string text = _verdict.get();
    if (_text) _text->SetText(text);
}

}  // namespace game
