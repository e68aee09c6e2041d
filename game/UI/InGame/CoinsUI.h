#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"

namespace engine {
class Text;
}

namespace game {

// The coin counter: shows the player's coins, less those whose coin flight has not landed, and,
// whenever "OnCoinsUIUpdated" says they may have changed, counts towards the new balance over
// about half a second instead of jumping.
// It hears the event only while enabled.
class CoinsUI final : public engine::Component {
public:
    // Share of the difference covered per second.
    static constexpr float kCountSpeed = 1.8f;

    // Scene setting.
    void SetCoinsText(engine::Text* coinsText);

    [[nodiscard]] int CurrentCoins() const noexcept { return _currentCoins; }
    [[nodiscard]] int DestinationCoins() const noexcept { return _destinationCoins; }

    // Shows `coins` at once.
    void SetCurrentCoins(int coins);
    void OnCoinsUIUpdated();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _coinsText;
    int _currentCoins{0};
    int _destinationCoins{0};
    float _coinDiff{0.0f};
    int _coinDifSign{1};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
