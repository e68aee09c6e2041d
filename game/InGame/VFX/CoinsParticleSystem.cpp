/*
 * Flies a set of reusable coin images to the coin counter and lets the counter take in the reward
 * when one lands. Awake makes the images, and StartParticles stores the reward and starts Fly,
 * which launches them one after another. Each coin then goes through StartParticle, FlyToEnd and
 * CoinAtTheEndPosition, every leg starting the next from its completion callback. With reduced
 * motion a single coin goes through FadeInAtEnd instead, ending in the same landing step, so the
 * reward is handled alike on both paths.
 */
#include "game/InGame/VFX/CoinsParticleSystem.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Sounds/VibrationManager.h"

namespace game {
namespace {
constexpr int kLandingVibrationMs = 30;
constexpr int kLandingVibrationAmplitude = 30;
}  // namespace

void CoinsParticleSystem::SetCoinParticleUIPrefab(engine::Template coinPrefab) {
    _coinParticleUIPrefab = std::move(coinPrefab);
}

void CoinsParticleSystem::SetCoinsCount(int coinsCount) {
    if (coinsCount < 1) {
        engine::Log::Error("Coin flight needs at least 1 coin image to credit its reward, got " +
                           std::to_string(coinsCount) + "; using 1");
        coinsCount = 1;
    }
    _coinsCount = coinsCount;
}

void CoinsParticleSystem::SetCoinsStartPosition(engine::RectTransform* start) {
    _coinsStartPosition = start;
}

void CoinsParticleSystem::SetEndPoint(engine::RectTransform* end) {
    _endPoint = end;
}

void CoinsParticleSystem::Awake() {
    if (!_coinParticleUIPrefab) {
        engine::Log::Error("Coin flight has no coin image template");
        return;
    }
    engine::Scene& scene = gameObject().GetScene();
    // The images are made once and stay hidden between flights; changing the count later adds or
    // removes none.
    for (int i = 0; i < _coinsCount; ++i) {
        engine::GameObject& coin = scene.Instantiate(_coinParticleUIPrefab, &transform());
        coin.SetActive(false);
        _coins.emplace_back(&engine::RectTransform::Of(coin));
    }
}

void CoinsParticleSystem::StartParticles(int currentReward) {
    // Stored before the routine starts, since whichever coin lands first reads it.
    _rewardToAdd = currentReward;
    StartRoutine(Fly());
}

engine::Routine CoinsParticleSystem::Fly() {
    // Lets listeners refresh the counter before any coin of this flight has landed.
    App().Events().Execute(LevelEvents::OnCoinsUIUpdated);
    if (ComfortSettings::Current().reduceMotion) {
        if (!_coins.empty() && _coins.front()) {
            FadeInAtEnd(*_coins.front(),
                        _endPoint ? _endPoint->transform().Position() : transform().Position());
        }
        co_return;
    }
    for (const engine::Ref<engine::RectTransform>& coin : _coins) {
        // The references can be empty, so a missing image is skipped without using up an interval.
        if (!coin) continue;
        // Each coin aims where the counter is when it sets off.
        const engine::Vector3 end =
            _endPoint ? _endPoint->transform().Position() : transform().Position();
        StartParticle(*coin, {end.x, end.y});
        co_await engine::WaitForSeconds(kCoinInterval);
    }
}

void CoinsParticleSystem::StartParticle(engine::RectTransform& coin, engine::Vector2 endPosition) {
    engine::Transform& coinTransform = coin.transform();
    const engine::Vector3 start =
        _coinsStartPosition ? _coinsStartPosition->transform().Position() : transform().Position();
    coinTransform.SetPosition(start);
    coin.gameObject().SetActive(true);
    // Starts at nothing, so that the scale tween makes the coin pop out.
    coinTransform.SetLocalScale(engine::Vector3(0.0f));

    engine::Random& random = App().GetRandom();
    // On a screen 1920 wide the reach is 240: a coin bursts up to 240 to either side in x and 0 to
    // 240 towards +y, never below its start.
    const float reach = static_cast<float>(App().ScreenSize().x) * kBurstReach;
    const engine::Vector3 burstTo = start + engine::Vector3(random.Range(-1.0f, 1.0f) * reach,
                                                            random.Range(0.0f, 1.0f) * reach, 0.0f);
    // The callback outlives this call, so it captures a pointer to the image; capturing the
    // reference by value would copy the component.
    engine::RectTransform* flying = &coin;
    // Both tweens are inserted at time 0 and so run together; the flight begins once the burst is
    // over.
    engine::NewSequence()
        .Insert(0.0f, engine::TweenScale(coinTransform, engine::Vector3(1.0f), kBurstDuration)
                          .SetEase(engine::Ease::OutBack))
        .Insert(0.0f, engine::TweenPosition(coinTransform, burstTo, kBurstDuration)
                          .SetEase(engine::Ease::InOutCirc))
        .SetTarget(&coin.gameObject())
        .OnComplete([this, flying, endPosition] { FlyToEnd(*flying, endPosition); });
}

void CoinsParticleSystem::FlyToEnd(engine::RectTransform& coin, engine::Vector2 endPosition) {
    engine::Transform& coinTransform = coin.transform();
    // Durations differ by up to 0.4 seconds while coins set off 0.05 apart, so a later coin can
    // overtake an earlier one. Landing code must not assume that the front coin arrives first.
    const float duration = App().GetRandom().Range(kMinFlightDuration, kMaxFlightDuration);
    engine::RectTransform* flying = &coin;
    engine::NewSequence()
        .Insert(0.0f,
                engine::TweenPosition(coinTransform,
                                      engine::Vector3(endPosition.x, endPosition.y, 0.0f), duration)
                    .SetEase(engine::Ease::InBack))
        .Insert(0.0f, engine::TweenScale(coinTransform, engine::Vector3(0.5f), duration)
                          .SetEase(engine::Ease::InOutBack))
        .SetTarget(&coin.gameObject())
        .OnComplete([this, flying] { CoinAtTheEndPosition(*flying); });
}

void CoinsParticleSystem::FadeInAtEnd(engine::RectTransform& coin, engine::Vector3 endPosition) {
    coin.transform().SetPosition(endPosition);
    coin.transform().SetLocalScale(engine::Vector3(1.0f));
    coin.gameObject().SetActive(true);
    engine::RectTransform* landing = &coin;
    auto* image = coin.gameObject().GetComponent<engine::UiImage>();
    // With no image there is nothing to fade, but the coin must still land or the reward would
    // never reach the counter.
    if (image == nullptr) {
        CoinAtTheEndPosition(coin);
        return;
    }
    // Only the alpha is cleared; the image keeps its own colour while it fades in.
    engine::Color clear = image->GetColor();
    clear.a = 0.0f;
    image->SetColor(clear);
    engine::TweenAlphaOf(*image, 1.0f, kFadeDuration)
        .SetTarget(&coin.gameObject())
        .OnComplete([this, landing] { CoinAtTheEndPosition(*landing); });
}

void CoinsParticleSystem::CoinAtTheEndPosition(engine::RectTransform& coin) {
    // The first coin to land hands over the whole reward and zeroes it, so the coins after it skip
    // this block and cannot count it twice. LandCoins comes before the event, so that listeners
    // redraw with the new figure.
    if (_rewardToAdd > 0) {
        // Banked and saved with the win already; the counter only now counts it.
        PlayerData::Instance().LandCoins(_rewardToAdd);
        App().Events().Execute(LevelEvents::OnCoinsUIUpdated);
        _rewardToAdd = 0;
    }
    // Hides the coin until the next flight activates it again; this and the buzz happen for every
    // coin, not just the first.
    coin.gameObject().SetActive(false);
    VibrationManager::Vibrate(kLandingVibrationMs, kLandingVibrationAmplitude, false);
}

}  // namespace game
