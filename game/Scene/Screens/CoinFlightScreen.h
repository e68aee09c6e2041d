#pragma once

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class CoinsParticleSystem;

// The coins that fly from the win screen to the coin counter. Build it after the screens it
// flies over, so that the coins draw on top of them.
struct CoinFlightScreen {
    CoinsParticleSystem* coins;
};

inline constexpr int kDefaultFlightCoins = 10;

// `start` and `end` are where the coins burst out and where they land (either may be null and
// set later on the component). Fewer than 1 coin is an error; 1 is used.
CoinFlightScreen BuildCoinFlightScreen(engine::Transform& canvas, engine::RectTransform* start,
                                       engine::RectTransform* end,
                                       int coinsCount = kDefaultFlightCoins);

}  // namespace game
