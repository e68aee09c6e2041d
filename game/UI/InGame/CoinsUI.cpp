/*
 * Counts the shown coin number towards the player's counted balance. Start shows the balance at
 * once; after that OnCoinsUIUpdated sets the target, distance and direction, and Update steps the
 * number until it meets the target. The distance is fixed per event, so the count does not slow
 * down near its end.
 */
#include "game/UI/InGame/CoinsUI.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/PlayerData.h"

namespace game {

void CoinsUI::SetCoinsText(engine::Text* coinsText) {
    _coinsText = coinsText;
}

void CoinsUI::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnCoinsUIUpdated, this,
                       &CoinsUI::OnCoinsUIUpdated);
}

void CoinsUI::OnDisable() {
    _subscriptions.Clear();
}

void CoinsUI::Start() {
    SetCurrentCoins(PlayerData::Instance().CountedCoins());
    _destinationCoins = _currentCoins;
    _coinDiff = 0.0f;
}

void CoinsUI::SetCurrentCoins(int coins) {
    _currentCoins = coins;
    if (_coinsText) _coinsText->SetText(std::to_string(coins));
}

void CoinsUI::OnCoinsUIUpdated() {
    _destinationCoins = PlayerData::Instance().CountedCoins();
    // Measured from the number now on show, so an event in mid-count carries on from there. From
    // 100 to 150 at 0.02 s a frame, a step is 50 * 0.02 * 1.8 = 1.8: 101.8 shows as 102, then
    // 103.8 as 104.
    _coinDiff = static_cast<float>(_destinationCoins - _currentCoins);
    _coinDifSign = _coinDiff < 0.0f ? -1 : 1;
}

void CoinsUI::Update() {
    if (std::abs(_currentCoins - _destinationCoins) < 1) return;
    const float next =
        static_cast<float>(_currentCoins) + _coinDiff * App().GetTime().DeltaTime() * kCountSpeed;
    // Rounding away from the start moves the count by at least one coin a frame either way,
    // so a falling count arrives as surely as a rising one.
    int shown = static_cast<int>(_coinDifSign > 0 ? std::ceil(next) : std::floor(next));
    if ((_coinDifSign > 0 && shown > _destinationCoins) ||
        (_coinDifSign < 0 && shown < _destinationCoins)) {
        shown = _destinationCoins;
    }
    SetCurrentCoins(shown);
}

}  // namespace game
