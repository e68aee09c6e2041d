/*
 * Makes the object whose component flies coins across the canvas, and the template for a single
 * coin. The object is instantiated under the canvas from a lambda that adds the component and sets
 * it up, and the pointer to the component is carried out of the lambda for the caller.
 */
#include "game/Scene/Screens/CoinFlightScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/VFX/CoinsParticleSystem.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

constexpr float kCoinSize = 110.0f;

engine::GameObject& BuildCoin(engine::Scene& scene) {
    engine::GameObject& coin = scene.CreateGameObject("Coin");
    engine::RectTransform::Of(coin).SetSizeDelta({kCoinSize, kCoinSize});
    auto& image = coin.AddComponent<engine::UiImage>();
    image.SetSprite(UiArt::Get(UiArt::Picture::Coin));
    // Coins pass over other screens and must not catch touches meant for them.
    image.SetRaycastTarget(false);
    return coin;
}

}  // namespace

CoinFlightScreen BuildCoinFlightScreen(engine::Transform& canvas, engine::RectTransform* start,
                                       engine::RectTransform* end, int coinsCount) {
    // Built as one template, so the component has its settings when it wakes and makes the coins.
    engine::Scene& scene = canvas.gameObject().GetScene();
    // Filled inside the lambda below, which has to run before Instantiate returns for the result
    // to hold the component.
    CoinsParticleSystem* coins = nullptr;
    scene.Instantiate(
        [&](engine::Scene& s) -> engine::GameObject& {
            engine::GameObject& root = s.CreateGameObject("CoinFlight");
            engine::RectTransform& rect = engine::RectTransform::Of(root);
            rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect.SetSizeDelta({0.0f, 0.0f});
            coins = &root.AddComponent<CoinsParticleSystem>();
            coins->SetCoinParticleUIPrefab(BuildCoin);
            coins->SetCoinsCount(coinsCount);
            coins->SetCoinsStartPosition(start);
            coins->SetEndPoint(end);
            return root;
        },
        &canvas);
    return {coins};
}

}  // namespace game
