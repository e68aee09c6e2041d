#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A yes-or-no question over a dimmed screen, asked before the player gives something up: coins
// for a design, a level's progress for a restart. Nothing happens until the player answers; a
// new question replaces one still open.
class QuestionPanel final : public engine::Component {
public:
    // Scene settings: the dimmed cover shown while asking, the question, the line under it that
    // says what is at stake, and the caption of the button that agrees.
    void SetCover(engine::GameObject* cover);
    void SetQuestion(engine::Text* question);
    void SetDetail(engine::Text* detail);
    void SetYesLable(engine::Text* yes);

    // Shows the question; `onYes` runs once if the player agrees, never if they decline.
    void Ask(const std::string& question, const std::string& detail, const std::string& yes,
             std::function<void()> onYes);
    void Agree();
    void Decline();
    [[nodiscard]] bool Asking() const;

private:
    void Close();

    engine::Ref<engine::GameObject> _cover;
    engine::Ref<engine::Text> _question;
    engine::Ref<engine::Text> _detail;
    engine::Ref<engine::Text> _yesLable;
    std::function<void()> _onYes;
};

}  // namespace game
