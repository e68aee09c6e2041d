#pragma once

#include <future>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The editor's live panel: shows a verdict that a worker thread is still working out as
// "proving..." and puts it up in the first frame after it is ready, so that a long proof never
// holds a frame.
class EditorPanel final : public engine::Component {
public:
    void SetText(engine::Text* text) noexcept { _text = text; }
    // Replaces whatever is being worked out (a verdict no longer wanted is still finished, then
    // dropped).
    void Show(std::future<std::string> verdict);

protected:
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
    std::future<std::string> _verdict;
};

}  // namespace game
