#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

// Tells the player, for a few seconds, that progress is not being saved: once when saves start
// failing (or saving is off), and again only after a save has worked in between.
class SaveNotice final : public engine::Component {
public:
    static constexpr float kShownSeconds = 6.0f;

    void SetView(engine::View* view);
    void SetMessage(engine::Text* message);

    [[nodiscard]] bool Shown() const noexcept { return _hideAt > 0.0f; }

protected:
    void Update() override;

private:
    engine::Ref<engine::View> _view;
    engine::Ref<engine::Text> _message;
    bool _told{false};
    float _hideAt{0.0f};  // unscaled time; 0 while hidden
};

}  // namespace game
