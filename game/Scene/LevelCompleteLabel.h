#pragma once

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"

namespace game {

// Says on screen that the level is complete: the label's text stays empty until
// "OnLevelCompleted".
class LevelCompleteLabel final : public engine::Component {
public:
    static constexpr const char* kText = "Level complete!";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelCompleted();
    engine::Subscriptions _subscriptions;
};

}  // namespace game
