#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class LevelJudging;

// The editor's live panel: shows "proving..." while the verdict is worked out and puts it up
// in the first frame after it is ready, so that a long proof never holds a frame. The verdict
// comes from a worker thread (a future), or, where there are no threads, is worked out here a
// slice a frame: steps of the judging until the frame's budget is spent.
class EditorPanel final : public engine::Component {
public:
    // Work a frame may spend on a sliced verdict; a step that starts within it runs to its end.
    static constexpr std::chrono::microseconds kSliceBudget{6000};

    EditorPanel();
    ~EditorPanel() override;

    void SetText(engine::Text* text);
    // `heading` goes above whatever is being worked out; a verdict no longer wanted is still
    // finished by its thread, then dropped.
    void Show(std::string heading, std::future<std::string> verdict);
    void Work(std::string heading, std::unique_ptr<LevelJudging> judging);

    [[nodiscard]] bool Ready() const noexcept { return _ready; }
    [[nodiscard]] const std::string& Shown() const noexcept { return _shown; }
    // The longest any frame spent on a sliced verdict, and the frames it took.
    [[nodiscard]] std::chrono::microseconds LongestSlice() const noexcept { return _longest; }
    [[nodiscard]] int Slices() const noexcept { return _slices; }

protected:
    void Update() override;

private:
    void Put(std::string text);

    engine::Ref<engine::Text> _text;
    std::string _heading;
    std::future<std::string> _verdict;
    std::unique_ptr<LevelJudging> _judging;
    std::string _shown;
    bool _ready{false};
    std::chrono::microseconds _longest{0};
    int _slices{0};
};

}  // namespace game
