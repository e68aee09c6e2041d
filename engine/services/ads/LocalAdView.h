#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Text;

// The full-screen advertisement of the local ad network, on the root of its
// own screen canvas (built by LocalAdViewBuilder). It only shows what the
// network tells it; the network owns the countdown and listens to the buttons.
// Closed means the whole canvas is inactive, so it neither draws nor blocks.
class LocalAdView final : public Component {
public:
    static constexpr int kSortOrder = 1000;  // over every game canvas

    void Bind(Text& countdown, Button& closeButton, Button& clickArea);

    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const;

    void SetCountdown(std::string text);
    void SetCloseEnabled(bool enabled);

    // The parts, or nullptr before Bind.
    [[nodiscard]] Text* Countdown() const noexcept { return _countdown.Get(); }
    [[nodiscard]] Button* CloseButton() const noexcept { return _closeButton.Get(); }
    [[nodiscard]] Button* ClickArea() const noexcept { return _clickArea.Get(); }

private:
    Ref<Text> _countdown;
    Ref<Button> _closeButton;
    Ref<Button> _clickArea;
};

}  // namespace engine
