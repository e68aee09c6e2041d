/*
 * Opens and closes the ad by switching its game object, and passes the countdown text and the
 * close button's state to the parts given to Bind; without those parts both setters do nothing.
 */
#include "engine/services/ads/LocalAdView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalAdView::Bind(Text& countdown, Button& closeButton, Button& clickArea) {
    _countdown = &countdown;
    _closeButton = &closeButton;
    _clickArea = &clickArea;
}

void LocalAdView::Open() {
    gameObject().SetActive(true);
}

void LocalAdView::Close() {
    gameObject().SetActive(false);
}

bool LocalAdView::IsOpen() const {
    // An inactive parent also makes this false.
    return gameObject().ActiveInHierarchy();
}

void LocalAdView::SetCountdown(std::string text) {
    if (_countdown) _countdown->SetText(std::move(text));
}

void LocalAdView::SetCloseEnabled(bool enabled) {
    if (_closeButton) _closeButton->SetInteractable(enabled);
}

}  // namespace engine
