#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// The win screen's coin flight: coin images burst out and fly to the counter; the first to
// land lets the counter count the reward, which the win has already banked (PlayerData::
// CoinsInFlight).
class CoinsParticleSystem final : public engine::Component {
public:
    static constexpr float kBurstDuration = 0.4f;
    static constexpr float kMinFlightDuration = 0.8f;
    static constexpr float kMaxFlightDuration = 1.2f;
    static constexpr float kCoinInterval = 0.05f;
    // With reduced motion one coin fades in on the counter instead, this long.
    static constexpr float kFadeDuration = 0.25f;
    // Burst reach, as a share of the screen width.
    static constexpr float kBurstReach = 0.125f;

    void StartParticles(int currentReward);

    // Scene settings; the template and the count must be set before the object wakes, when
    // the coin images are made.
    void SetCoinParticleUIPrefab(engine::Template coinPrefab);
    // A flight of no coins would never credit its reward: fewer than 1 is an error, and 1 is used.
    void SetCoinsCount(int coinsCount);
    void SetCoinsStartPosition(engine::RectTransform* start);
    void SetEndPoint(engine::RectTransform* end);

    [[nodiscard]] int CoinsCount() const noexcept { return _coinsCount; }
    [[nodiscard]] const std::vector<engine::Ref<engine::RectTransform>>& Coins() const noexcept {
        return _coins;
    }
    // Coins of the running flight the counter does not show yet; 0 once the first coin landed.
    [[nodiscard]] int RewardToAdd() const noexcept { return _rewardToAdd; }

    // One coin's burst from the start point and its flight to `endPosition` (world x, y).
    void StartParticle(engine::RectTransform& coin, engine::Vector2 endPosition);
    void CoinAtTheEndPosition(engine::RectTransform& coin);

protected:
    void Awake() override;

private:
    engine::Routine Fly();
    void FlyToEnd(engine::RectTransform& coin, engine::Vector2 endPosition);
    void FadeInAtEnd(engine::RectTransform& coin, engine::Vector3 endPosition);

    int _coinsCount{1};
    engine::Ref<engine::RectTransform> _coinsStartPosition;
    engine::Ref<engine::RectTransform> _endPoint;
    engine::Template _coinParticleUIPrefab;
    std::vector<engine::Ref<engine::RectTransform>> _coins;
    int _rewardToAdd{0};
};

}  // namespace game
