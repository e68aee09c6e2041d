/*
 * Shows one question at a time and holds the action to run if the player agrees. Ask fills the
 * texts, stores the action and raises the cover; Agree and Decline both go through Close, which
 * lowers the cover and drops the action. The cover's active flag is the only record of a question
 * being open.
 */
#include "game/UI/Common/QuestionPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void QuestionPanel::SetCover(engine::GameObject* cover) {
    _cover = cover;
    if (cover != nullptr) cover->SetActive(false);
}

void QuestionPanel::SetQuestion(engine::Text* question) {
    _question = question;
}

void QuestionPanel::SetDetail(engine::Text* detail) {
    _detail = detail;
}

void QuestionPanel::SetYesLable(engine::Text* yes) {
    _yesLable = yes;
}

void QuestionPanel::Ask(const std::string& question, const std::string& detail,
                        const std::string& yes, std::function<void()> onYes) {
    if (_question) _question->SetText(question);
    if (_detail) _detail->SetText(detail);
    if (_yesLable) _yesLable->SetText(yes);
    _onYes = std::move(onYes);
    if (_cover) _cover->SetActive(true);
}

void QuestionPanel::Agree() {
    // Closed first: what agreeing does may ask the next question.
    std::function<void()> onYes = std::move(_onYes);
    // Close clears the stored action, which is why it was moved out first. Closing after the call
    // would wipe a question the action had just asked.
    Close();
    if (onYes) onYes();
}

void QuestionPanel::Decline() {
    Close();
}

bool QuestionPanel::Asking() const {
    return _cover && _cover->ActiveSelf();
}

void QuestionPanel::Close() {
    _onYes = nullptr;
    if (_cover) _cover->SetActive(false);
}

}  // namespace game
