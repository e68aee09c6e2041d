#pragma once

namespace engine {
class Button;
class Transform;
class View;
}  // namespace engine

namespace game {

struct ScreenKit;

// The first-launch request to accept the privacy policy and the terms.
struct ConsentScreen {
    engine::View* view;
    engine::Button* accept;
    engine::Button* privacy;
    engine::Button* terms;
};

// Starts hidden; the start-up component shows it when consent is missing.
ConsentScreen BuildConsentScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
